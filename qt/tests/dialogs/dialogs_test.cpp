// The dialog service in Qt windows: each kind of dialog shows what it is asked and hands back
// what the user chose.
#include <memory>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <qtws/WidgetSet.h>
#include <vcl/Application.h>
#include <vcl/OpenDialog.h>
#include <vcl/data/ClientDataSet.h>
#include <vcl/data/DataSource.h>

#include "ModalHelper.h"
#include "qtdialogs/BusyOverlay.h"
#include "qtdialogs/OpenFileDialog.h"
#include "qtdialogs/QtTranslation.h"
#include "qtdialogs/QtDialogs.h"
#include "qtdialogs/RecordFinder.h"
#include "qtdialogs/SearchWindow.h"

namespace {

// Exercises the dialog service and its windows on real Qt widgets. A test whose call opens a modal
// window first queues a callback with onNextModal, then makes the call; the callback runs in that
// window's event loop, reads or answers it, and so lets the call return before the results are
// checked. Other tests build the window or dialog directly and drive it without a callback.
// Service gives a shown main window with the dialogs on top of it. The load helpers fill data sets
// whose record numbers count from 1, while table rows count from 0.
struct Service {
    QMainWindow main;
    qtws::WidgetSet widgets;
    // Declared last because it is built from main and widgets: members are created in this order
    // and destroyed in reverse, so both outlive it.
    qtdialogs::QtDialogs dialogs{&main, widgets};
    Service() {
        main.resize(400, 300);
        main.show();
    }
};

// Clicks the first button whose caption equals the text once the '&' shortcut marks are removed,
// so "&Não" answers to "Não". Without a match it records a failure and closes the window, so that
// the call waiting on the window can return.
void press(QWidget* modal, const QString& text) {
    for (auto* button : modal->findChildren<QPushButton*>())
        if (button->text().remove('&') == text) {
            // Returns right after the click, since the click may already have closed the dialog.
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
    modal->close();
}

// Branches: code (4 characters, shown as "Código") and name; a hidden third field.
void loadBranches(vcl::ClientDataSet& branches) {
    // The sizes 4 and 40 matter beyond the data: the search window test expects the second column
    // to be wider than the first.
    branches.addStringField("CDFILIAL", 4).setDisplayLabel("Código");
    branches.addStringField("NMFILIAL", 40).setDisplayLabel("Nome");
    branches.addStringField("IDATIVO", 1).setVisible(false);
    // The packet copies the field definitions, so the fields must be added before this line, and
    // each row lists its values in the same order.
    wire::DataPacket packet{branches.fieldDefs(),
                            {{std::string("0001"), std::string("Matriz"), std::string("S")},
                             {std::string("0002"), std::string("Filial Norte"), std::string("S")},
                             {std::string("0003"), std::string("Filial Sul"), std::string("N")}}};
    branches.setData(packet);
}

TEST(QtDialogs, MessageBoxShowsTheRequestAndGivesThePressedButton) {
    Service s;
    QString caption, text;
    QStringList buttons;
    // The captured locals stay alive while the callback runs, because messageDlg returns only
    // after the box has been answered.
    onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        caption = box->windowTitle();
        text = box->text();
        // Read before press, which ends the box.
        for (auto* b : box->buttons()) buttons << b->text().remove('&');
        press(modal, "Não");
    });
    const vcl::ModalResult result = s.dialogs.messageDlg({"Confirma a exclusão do registro?",
                                                          vcl::MsgDlgType::Confirmation,
                                                          {vcl::MsgDlgBtn::Yes, vcl::MsgDlgBtn::No},
                                                          {},
                                                          0});
    EXPECT_EQ(result, vcl::mrNo);
    EXPECT_EQ(caption, "Confirmação");
    EXPECT_EQ(text, "Confirma a exclusão do registro?");
    // Sorted so that the check does not depend on the order in which the box lists its buttons.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Não", "Sim"}));
}

// The text alternates captions and patterns between bars. Semicolons between patterns become
// spaces, and a caption with an empty pattern is dropped: "Sem padrão||Texto|*.txt" splits into
// two pairs, of which only "Texto (*.txt)" remains.
TEST(QtDialogs, FilterTextBecomesQtNameFilters) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Relatórios|*.qr2|Todos|*.*", {"Relatórios (*.qr2)", "Todos (*.*)"}},
        {"Modelos|*.qr2;*.qrp", {"Modelos (*.qr2 *.qrp)"}},
        {"Sem padrão||Texto|*.txt", {"Texto (*.txt)"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(qtdialogs::toNameFilters(c.filter), c.expected) << c.filter;
}

TEST(QtDialogs, OpenFileDialogStartsInTheFolderAndAddsTheDefaultExtension) {
    Service s;
    QTemporaryDir folder;
    vcl::OpenDialog request(nullptr);
    request.setTitle("Modelos de Relatórios");
    request.setFilter("Relatórios|*.qr2");
    request.setDefaultExt("qr2");
    request.setInitialDir(folder.path().toStdString());
    QString title, directory;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        // Typed without an extension, so the ".qr2" in the expected path can only come from
        // setDefaultExt. The object name is that of the field in Qt's own file dialog; a native
        // dialog would not have it.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("certificado");
        // Called by name because accept is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const auto chosen = s.dialogs.executeOpenDialog(request);
    EXPECT_EQ(title, "Modelos de Relatórios");
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
    // Stops here if nothing was chosen, as the next line dereferences the optional.
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QDir(folder.path()).absoluteFilePath("certificado.qr2").toStdString());
}

// The file dialog as the user sees it: Qt's texts translated, the file list's types and dates in
// Brazilian Portuguese, and each filter named once.
TEST(QtDialogs, TheFileDialogSpeaksBrazilianPortugueseAndNamesEachFilterOnce) {
    ASSERT_TRUE(qtdialogs::translateQt(*QCoreApplication::instance()));
    QTemporaryDir folder;
    // One folder and one file, so that the type column has both kinds to show; the wait below
    // counts on exactly these two rows.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Antigos"));
    QFile model(folder.filePath("certificado.qr2"));
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    model.close();
    vcl::OpenDialog request(nullptr);
    request.setFilter("Modelos de Relatórios (.qr2)|*.qr2|Todos|*.*");
    request.setInitialDir(folder.path().toStdString());
    // Made without a parent, so the unique_ptr owns it. It is shown rather than executed, which
    // leaves the test in control without a callback.
    std::unique_ptr<QFileDialog> dialog(qtdialogs::makeOpenFileDialog(request, nullptr));
    dialog->show();

    EXPECT_EQ(dialog->windowTitle(), "Abrir");
    QStringList buttons;
    for (const QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons()) buttons << b->text();
    EXPECT_TRUE(buttons.contains("Cancelar")) << buttons.join(", ").toStdString();
    const auto* filters = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_EQ(filters->count(), 2);
    // The combo shows the caption alone, without the pattern that toNameFilters puts after it.
    EXPECT_EQ(filters->itemText(0), "Modelos de Relatórios (.qr2)");
    EXPECT_EQ(filters->itemText(1), "Todos");

    const auto* files = dialog->findChild<QTreeView*>("treeView");
    const QAbstractItemModel* list = files->model();
    // Qt's file system model reads the folder in the background, so the rows appear only after
    // events have been processed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount(files->rootIndex()) == 2; }));
    QMap<QString, QStringList> rows;
    // Keyed by the name in column 0, so the checks do not rely on the order of the rows. Column 2
    // holds the type and column 3 the date.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            rows[list->index(r, 0, files->rootIndex()).data().toString()]
                << list->index(r, c, files->rootIndex()).data().toString();
    EXPECT_EQ(rows["Antigos"].value(2), "Pasta");
    EXPECT_EQ(rows["certificado.qr2"].value(2), "Arquivo QR2");
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    // Only the day is compared; the cell may go on with the time.
    EXPECT_TRUE(rows["certificado.qr2"].value(3).startsWith(today)) << rows["certificado.qr2"].value(3).toStdString();
    EXPECT_EQ(list->headerData(3, Qt::Horizontal).toString(), "Data de modificação");
}

TEST(QtDialogs, SearchWindowListsTheVisibleFieldsAndFiltersAsTyped) {
    vcl::ClientDataSet branches;
    loadBranches(branches);
    qtdialogs::SearchWindow window(branches, "Filial", "Não há filial.", nullptr);
    QTableWidget* table = window.table();
    ASSERT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Código");
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Nome");
    EXPECT_GT(table->columnWidth(1), table->columnWidth(0)) << "widths follow the display widths";
    // Case is ignored: "sul" leaves only "Filial Sul", table row 2, which is record 3.
    QTest::keyClicks(window.filterBox(), "sul");
    EXPECT_TRUE(table->isRowHidden(0));
    EXPECT_TRUE(table->isRowHidden(1));
    EXPECT_FALSE(table->isRowHidden(2));
    EXPECT_EQ(window.chosenRecNo(), 3);
    // Three backspaces remove "sul" before the next filter is typed.
    QTest::keyClick(window.filterBox(), Qt::Key_Backspace);
    QTest::keyClick(window.filterBox(), Qt::Key_Backspace);
    QTest::keyClick(window.filterBox(), Qt::Key_Backspace);
    QTest::keyClicks(window.filterBox(), "filial");
    EXPECT_EQ(window.chosenRecNo(), 3) << "the choice stays on a row still shown";
    QTest::keyClick(window.filterBox(), Qt::Key_Up);
    EXPECT_EQ(window.chosenRecNo(), 2) << "Up and Down move among the rows shown";
    // Row 0, "Matriz", is hidden by the filter, so Up has nowhere to go and the choice stays on
    // record 2.
    QTest::keyClick(window.filterBox(), Qt::Key_Up);
    EXPECT_EQ(window.chosenRecNo(), 2);
    QTest::keyClick(window.filterBox(), Qt::Key_Down);
    EXPECT_EQ(window.chosenRecNo(), 3);
    // Added to what is there, giving "filialxyz", which matches nothing; 0 means that no row is
    // chosen.
    QTest::keyClicks(window.filterBox(), "xyz");
    EXPECT_EQ(window.chosenRecNo(), 0);
}

// Keys typed into a window, delivered to it as the platform delivers them.
void typeInto(QWidget* window, const QString& text) {
    // Sent to the window rather than to a widget, so Qt passes each key to whatever has the focus.
    // The text must fit Latin-1.
    for (const QChar c : text) QTest::keyClick(window->windowHandle(), c.toLatin1());
}

// Chemists "01" to "40", on the 35th; the code column is narrow and its title long.
void loadChemists(vcl::ClientDataSet& chemists) {
    // Two characters of data under a title of 17: a column sized by its data alone would cut the
    // title.
    chemists.addStringField("CDQUIMICO", 2).setDisplayLabel("Código do Químico");
    chemists.addStringField("NMQUIMICO", 30).setDisplayLabel("Nome do Químico");
    wire::DataPacket packet{chemists.fieldDefs(), {}};
    for (int i = 1; i <= 40; ++i)
        packet.rows.push_back(
            {QString("%1").arg(i, 2, 10, QChar('0')).toStdString(), QString("Químico %1").arg(i).toStdString()});
    chemists.setData(packet);
    // Record 35 is table row 34, which the test expects to find selected.
    chemists.setRecNo(35);
}

TEST(QtDialogs, SearchWindowOpensOnTheCurrentRowShowsWholeTitlesAndKeepsItsLayoutWithoutAMatch) {
    Service s;
    vcl::ClientDataSet chemists;
    loadChemists(chemists);
    vcl::DataSource source;
    source.setDataSet(&chemists);
    // Set at the end of the callback. A failed ASSERT in a lambda leaves only the lambda, so the
    // check after the search shows that every step was reached.
    bool checked = false;
    onNextModal([&](QWidget* modal) {
        // Holds because the data set has rows; for an empty one the search shows a message box
        // instead.
        auto* window = static_cast<qtdialogs::SearchWindow*>(modal);
        QTableWidget* table = window->table();
        QHeaderView* header = table->horizontalHeader();
        for (int c = 0; c < table->columnCount(); ++c)
            EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
                << table->horizontalHeaderItem(c)->text().toStdString() << " is cut";
        EXPECT_EQ(table->currentRow(), 34);
        EXPECT_EQ(window->chosenRecNo(), 35);
        EXPECT_TRUE(table->viewport()->rect().contains(table->visualItemRect(table->item(34, 0))))
            << "the current row is scrolled into view";

        // Taken before typing, to compare with the layout once the filter matches nothing.
        const QRect listAt = table->geometry();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_EQ(QApplication::focusWidget(), window->filterBox()) << "the filter box takes what is typed";
        typeInto(window, "zzz");
        EXPECT_EQ(window->filterBox()->text(), "zzz");
        EXPECT_EQ(window->chosenRecNo(), 0);
        EXPECT_TRUE(table->isVisible()) << "a filter without a match leaves the list in place";
        EXPECT_EQ(table->geometry(), listAt);
        for (auto* label : window->findChildren<QLabel*>())
            EXPECT_FALSE(label->isVisible() && label->text() == "Não há químico cadastrado.")
                << "the empty-list text is for an empty list";
        checked = true;
        // Escape cancels the window: the search gives false and the data set stays on record 35.
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    });
    EXPECT_FALSE(s.dialogs.search(source, "Químico", "Não há químico cadastrado."));
    EXPECT_TRUE(checked);
    EXPECT_EQ(chemists.recNo(), 35);
}

TEST(QtDialogs, SearchMovesTheDataSourceToTheChosenRowOrShowsTheEmptyText) {
    Service s;
    vcl::ClientDataSet branches;
    loadBranches(branches);
    vcl::DataSource source;
    source.setDataSet(&branches);
    onNextModal([](QWidget* modal) {
        auto* window = static_cast<qtdialogs::SearchWindow*>(modal);
        // Row 1 is record 2, "Filial Norte", where the data set must stand after the search.
        window->table()->selectRow(1);
        window->accept();
    });
    EXPECT_TRUE(s.dialogs.search(source, "Filial", "Não há filial cadastrada."));
    EXPECT_EQ(branches.fieldByName("NMFILIAL").asString(), "Filial Norte");

    // A closed data set has no rows to list, so the same call now shows the empty text in a
    // message box and gives false.
    branches.close();
    QString shown;
    onNextModal([&](QWidget* modal) {
        shown = qobject_cast<QMessageBox*>(modal)->text();
        press(modal, "OK");
    });
    EXPECT_FALSE(s.dialogs.search(source, "Filial", "Não há filial cadastrada."));
    EXPECT_EQ(shown, "Não há filial cadastrada.");
}

TEST(QtDialogs, RecordFinderGoesToTheFirstRowStartingWithTheValue) {
    vcl::ClientDataSet branches;
    loadBranches(branches);
    // Each pair is a field name and the caption offered for it; the choice below is made by
    // caption.
    qtdialogs::RecordFinder finder(branches, {{"CDFILIAL", "Código"}, {"NMFILIAL", "Nome da Filial"}}, nullptr);
    finder.fieldChoice()->setCurrentText("Nome da Filial");
    // Matches the start of the value without regard to case: "Matriz" is passed over, and "Filial
    // Norte", record 2, comes before "Filial Sul".
    finder.valueBox()->setText("filial");
    finder.find();
    EXPECT_EQ(branches.recNo(), 2);
    finder.valueBox()->setText("Oeste");
    finder.find();
    EXPECT_EQ(branches.recNo(), 2) << "no match leaves the row where it was";
}

TEST(QtDialogs, BusyAnimationCoversTheMainWindowUntilHidden) {
    Service s;
    // The null control stands for the main window, and the empty text gives the default caption.
    // The call returns at once, so no callback is needed.
    s.dialogs.showBusy(nullptr, 6, "");
    qtdialogs::BusyOverlay* overlay = s.dialogs.busyOver(nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), s.main.rect());
    EXPECT_EQ(overlay->caption(), "Consultando...");
    // A second call while the overlay is up changes its caption and keeps the same overlay; a
    // single hideBusy then removes it.
    s.dialogs.showBusy(nullptr, 1, "Verificando aviso de vencimento de reanálise...");
    EXPECT_EQ(s.dialogs.busyOver(nullptr), overlay);
    EXPECT_EQ(overlay->caption(), "Verificando aviso de vencimento de reanálise...");
    s.dialogs.hideBusy(nullptr);
    EXPECT_EQ(s.dialogs.busyOver(nullptr), nullptr);
    s.dialogs.hideBusy(nullptr);  // hiding what is not shown is harmless
}

TEST(QtDialogs, ReportDesignerWindowShowsTheModelItsConnectionAndDate) {
    Service s;
    QTemporaryDir folder;
    const QString model = folder.filePath("CERTIFICADO.QR2");
    QFile file(model);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("modelo de certificado");
    // Closed first, so that the text is on disk when the designer window reads the file.
    file.close();
    QStringList labels;
    QString content;
    onNextModal([&](QWidget* modal) {
        // Gathered while the window is open; closing it lets designReport return.
        for (auto* label : modal->findChildren<QLabel*>()) labels << label->text();
        content = modal->findChild<QPlainTextEdit*>()->toPlainText();
        modal->close();
    });
    s.dialogs.designReport({model.toStdString(), "sqlite:zta.db", wire::DateTime::fromParts(2026, 12, 18, 9, 30)});
    EXPECT_TRUE(labels.contains(model));
    EXPECT_TRUE(labels.contains("sqlite:zta.db"));
    // Day first, with the seconds shown as 00 although none were given.
    EXPECT_TRUE(labels.contains("18/12/2026 09:30:00"));
    EXPECT_EQ(content, "modelo de certificado");
}

}  // namespace
