#pragma once
// Which toolbar commands a data source's rules enable; cancel and confirm follow the state alone.
namespace zta07300 {

struct CommandStates {
    bool include = false;
    bool alter = false;
    bool remove = false;
    bool search = false;
    bool refresh = false;
};

}  // namespace zta07300
