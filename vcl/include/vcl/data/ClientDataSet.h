#pragma once
// ClientDataSet: a dataset filled from data packets, whose changes go back as a change set.
//
// setData replaces the contents with a packet's rows, going through inactive and browse (each
// state change runs the data sources' OnStateChange). Packet fields are matched to the defined
// fields by name, letter case ignored; packet fields not defined are ignored. A packet lacking a
// defined field, or holding a value a field cannot hold (another kind of value, or a text longer
// than the field's size), is refused with EDatabaseError and the dataset stays exactly as it was.
// Without defined fields the fields are made from the packet (and made anew by the next packet
// whose fields differ). loadPacket reads a packet's JSON text straight into the rows, as
// setData(wire::decodePacket(text)) does with the same refusals (a WireError when the text is no
// valid packet, else the EDatabaseError setData gives), without the decoded packet in between;
// loadFrom does the same with whatever reads a packet's values, a reply's decoder say.
//
// The change log: changeCount() is the number of rows the change set holds; delta() the change
// set; mergeChangeLog() makes the current rows the new base; cancelUpdates() cancels a pending
// edit and undoes every change since the last merge (a posted new row goes, a modified row gets
// its values back, a deleted row returns to its place) and shows the rows again.
#include <functional>
#include <string_view>

#include "vcl/data/DataSet.h"
#include "wire/DataPacket.h"

namespace wire {
class PacketSink;
}  // namespace wire

namespace vcl {

class ClientDataSet : public DataSet {
public:
    explicit ClientDataSet(Component* owner = nullptr) : DataSet(owner) {}

    void setData(const wire::DataPacket& packet);
    void setData(wire::DataPacket&& packet);
    void loadPacket(std::string_view text);
    // Loads the values `read` tells the sink it is given, as loadPacket loads a packet's text; when
    // `read` throws, the dataset stays as it was.
    void loadFrom(const std::function<void(wire::PacketSink& sink)>& read);
    // The posted rows as they stand now, in field order.
    wire::DataPacket data() const;

    int changeCount() const { return store().changeCount(); }
    wire::Delta delta() const { return store().delta(fieldDefs()); }
    void mergeChangeLog() { store().merge(); }
    void cancelUpdates();

private:
    class PacketLoader;
    // Refuses what the loader was told, or takes it.
    void takeLoaded(PacketLoader& loader);
    // The packet's fields are the dataset's from now on (when makeFields) and its rows the rows.
    void adopt(bool makeFields, const std::vector<wire::FieldDef>& defs, RowTable rows);
    // Both forms of setData; the rows of `spent`, the same packet, are freed as they are stored.
    void setPacket(const wire::DataPacket& packet, wire::DataPacket* spent);

    bool fieldsFromPacket_ = false;
};

}  // namespace vcl
