// What the Qt widget set adds on top of the component library: a keystroke sent to the mirrored
// line edit against the edit's own typing entry point, and painting a bound grid of 30 rows into
// an image against the grid drawing its canvas alone. Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "RatioReporter.h"

#include <qtws/GridPeer.h>
#include <qtws/WidgetSet.h>
#include <vcl/Application.h>
#include <vcl/Edit.h>
#include <vcl/Form.h>
#include <vcl/data/ClientDataSet.h>
#include <vcl/data/DBGrid.h>
#include <vcl/data/DataSource.h>
#include <vcl/testing/ScriptedDialogs.h>

namespace {

struct BenchForm : vcl::Form {
    vcl::Edit* edtCode = new vcl::Edit(this);
    vcl::ClientDataSet* cdsRows = new vcl::ClientDataSet(this);
    vcl::DataSource* dtsRows = new vcl::DataSource(this);
    vcl::DBGrid* dbgRows = new vcl::DBGrid(this);

    explicit BenchForm(vcl::Component* owner) : vcl::Form(owner) {
        setBounds({0, 0, 700, 600});
        edtCode->setParent(this);
        edtCode->setBounds({4, 4, 80, 21});
        edtCode->setMaxLength(8);
        // The fields come before the packet, because the packet takes its layout from fieldDefs();
        // each row below gives its three values in this same order.
        cdsRows->addStringField("CDRELATORIO", 8);
        cdsRows->addStringField("DSINFOREL", 50);
        cdsRows->addStringField("CDGRUPOOPER", 2);
        wire::DataPacket packet{cdsRows->fieldDefs(), {}};
        for (int i = 0; i < 30; ++i)
            packet.rows.push_back(
                {"CQ" + std::to_string(i), "Relatório de análise " + std::to_string(i), std::string("01")});
        cdsRows->setData(packet);
        dtsRows->setDataSet(cdsRows);
        dbgRows->setParent(this);
        dbgRows->setBounds({4, 30, 680, 560});
        dbgRows->setDataSource(dtsRows);
    }
};

struct Fixture {
    vcl::ScriptedDialogs dialogs;
    qtws::WidgetSet widgets;
    BenchForm* form;
    // The dialogs are in place before the form exists, and the form is mirrored before it is shown
    // and its edit focused.
    Fixture() {
        vcl::application().setDialogs(&dialogs);
        form = vcl::application().createForm<BenchForm>();
        widgets.mirror(*form, nullptr);
        form->show();
        form->edtCode->setFocus();
    }
    ~Fixture() {
        // The form goes first, while the dialogs and widget set, members of this struct, still
        // live. No event loop runs here, so deletions that Qt has deferred are carried out by hand
        // while the QApplication still exists.
        delete form;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vcl::application().setDialogs(nullptr);
    }
};

// Made in main after the QApplication and gone before it, since the form's widgets need it.
Fixture* current = nullptr;

// Valid only between main's assignment of current and the end of the run; before that the pointer
// is null.
Fixture& fixture() { return *current; }

void BM_EditModelKeystroke(benchmark::State& state) {
    vcl::Edit& edit = *fixture().form->edtCode;
    for (auto _ : state) {
        edit.userTypeChar(U'7');
        // Character 8 is backspace. It takes back the 7, so the text does not grow towards the
        // limit of 8 characters and each round starts from the same state.
        edit.userTypeChar(8);
    }
}
BENCHMARK(BM_EditModelKeystroke);

void BM_EditQtKeystroke(benchmark::State& state) {
    QWidget* line = fixture().widgets.widgetOf(fixture().form->edtCode);
    // The same two keys as in BM_EditModelKeystroke, so one iteration is two keystrokes in both
    // and their ratio compares like with like.
    for (auto _ : state) {
        QTest::keyClick(line, Qt::Key_7);
        QTest::keyClick(line, Qt::Key_Backspace);
    }
}
BENCHMARK(BM_EditQtKeystroke);

void BM_GridCanvasOnly(benchmark::State& state) {
    vcl::DBGrid& grid = *fixture().form->dbgRows;
    for (auto _ : state) {
        grid.paint();
        benchmark::DoNotOptimize(grid.canvas().ops().size());
    }
}
BENCHMARK(BM_GridCanvasOnly);

void BM_GridPaintedByPeer(benchmark::State& state) {
    auto* peer = dynamic_cast<qtws::GridPeer*>(fixture().widgets.peerOf(fixture().form->dbgRows));
    // Made once outside the loop, so that allocating the image is not timed.
    QImage image(peer->widget()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Repeats the work of BM_GridCanvasOnly, so the ratio holds both parts: 3 would mean that
        // painting into the image costs twice the drawing of the canvas.
        fixture().form->dbgRows->paint();
        // The painter ends with each round; Qt allows only one active painter on an image at a
        // time.
        QPainter painter(&image);
        peer->paintGrid(painter);
    }
}
BENCHMARK(BM_GridPaintedByPeer);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform when constructed. The final 0 keeps
    // a value already set by the caller.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture f;
    current = &f;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the benchmark functions; a pair left out by a filter prints nothing.
    reporter.ratio("BM_EditQtKeystroke", "BM_EditModelKeystroke");
    reporter.ratio("BM_GridPaintedByPeer", "BM_GridCanvasOnly");
    benchmark::Shutdown();
    return 0;
}
