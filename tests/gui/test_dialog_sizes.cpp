// The program's small dialogs show their texts whole: Qt's own file dialog, wherever a file or a
// folder is chosen, lists the places beside the files as wide as their names ("Компьютер", not
// "Компь…"); the question for a user's new name is wide enough for its title.
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QListView>
#include <QTimer>
#include <QtTest>

#include "gui/compare_dialog.h"
#include "gui/settings_window.h"
#include "io/settings.h"
#include "util/temp_dir.h"

using namespace tarikon;

class DialogSizesTest : public QObject {
  Q_OBJECT

  // Runs `open` (which shows a modal dialog) and, once the dialog is up, `check` on it, then
  // closes it.
  template <class D>
  void whileShown(const std::function<void()>& open, const std::function<void(D&)>& check) {
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
      auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
      QVERIFY(d);
      seen = true;
      check(*d);
      d->reject();
    });
    open();
    QVERIFY(seen);
  }

 private slots:
  void fileDialogsShowWholePlaces() {
    gui::CompareDialog compare;
    whileShown<QFileDialog>([&] { compare.chooseCsvFile(); },
                            [](QFileDialog& d) {
                              auto* places = d.findChild<QListView*>("sidebar");
                              QVERIFY(places);
                              QVERIFY2(places->width() >= places->sizeHintForColumn(0),
                                       qPrintable(QString("%1 < %2").arg(places->width()).arg(places->sizeHintForColumn(0))));
                            });
  }

  void newUserNameDialogFitsItsTitle() {
    test::TempDir dir("tarikon-dialog-sizes");
    io::Settings settings;
    gui::SettingsWindow sw(dir.path(), settings);
    whileShown<QInputDialog>([&] { sw.askName("Иванов"); },
                             [](QInputDialog& d) {
                               QCOMPARE(d.windowTitle(), QString("Переименовать пользователя"));
                               QCOMPARE(d.textValue(), QString("Иванов"));
                               QVERIFY(d.width() >= d.fontMetrics().horizontalAdvance(d.windowTitle()) + 100);
                             });
  }
};

QTEST_MAIN(DialogSizesTest)
#include "test_dialog_sizes.moc"
