// The program started a second time in the same home (offscreen Qt), as a
// user starts it every day: the first start put the desktop entry's icon in
// a file of the program's own and nothing into the user's icon theme, so no
// later start has a theme folder of ours to search at each theme look-up.
// Each start shows the program's own icon on its window and builds its menus
// once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChildEvent>
#include <QElapsedTimer>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fw/registry.h"
#include "qt_program.h"
#include "resources/kavrin/module.h"
#include "shell/kavrin_app.h"
#include "qt_home.h"

namespace fs = std::filesystem;

namespace {

using qt_home::pump;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Everything put into a menu bar while it watches.
struct MenuBarChildren : QObject {
    std::vector<QPointer<QObject>> added;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::ChildAdded && qobject_cast<QMenuBar*>(o))
            added.emplace_back(static_cast<QChildEvent*>(e)->child());
        return false;
    }
};

TEST(SecondStart, NoIconThemeFolderOfOursTheOwnIconOnTheWindowAndMenusBuiltOnce) {
    const char* base = std::getenv("KAVRIN_TEST_TMP");
    const fs::path dir = fs::path(base ? base : "/tmp") / "shell-qt-second-start";
    qt_home::privateInstallation(dir);
    std::ofstream(dir / "sample.cyt", std::ios::binary) << "\tmn = 2.50\r\n";

    QtProgram qt("shell_qt_second_start_test");

    // The icon as the program draws it from its own SVG.
    const std::string svg = kavrin::appIconSvg();
    QPixmap drawn;
    ASSERT_TRUE(drawn.loadFromData(reinterpret_cast<const uchar*>(svg.data()), static_cast<uint>(svg.size()), "SVG"));
    const QImage ownIcon = QIcon(drawn).pixmap(48).toImage();

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start == 1 ? "first start" : "second start, in the used home");
        MenuBarChildren menus;
        QCoreApplication::instance()->installEventFilter(&menus);
        {
            CKavrinApp app;
            app.setArgs({"Kavrin", (dir / "sample.cyt").string()});
            ASSERT_TRUE(app.InitInstance());
            pump(100);
            QMainWindow* w = qt.appBackend.mainWindow();
            ASSERT_NE(w, nullptr);
            // the program's own icon reaches the window
            EXPECT_FALSE(w->windowIcon().isNull());
            EXPECT_EQ(w->windowIcon().pixmap(48).toImage(), ownIcon);
            // the report's menus, built once: every menu put into the menu
            // bar at start is one it shows (none was thrown away again)
            const QList<QAction*> shown = w->menuBar()->actions();
            EXPECT_EQ(shown.size(), 9);
            int made = 0;
            for (const QPointer<QObject>& child : menus.added) {
                auto* menu = qobject_cast<QMenu*>(child.data());
                if (!menu || menu->title().isEmpty()) continue;   // the bar's own overflow menu
                ++made;
                EXPECT_TRUE(shown.contains(menu->menuAction())) << menu->title().toStdString();
            }
            EXPECT_EQ(made, 9);
            QCoreApplication::instance()->removeEventFilter(&menus);
            ASSERT_TRUE(app.exit());
            qt_home::takeTheExit();
        }
        // the desktop entry names an icon file of the program's own; the
        // user's icon theme has nothing of ours
        const fs::path icon = dir / "share" / "kavrin" / "kavrin.svg";
        EXPECT_EQ(readBytes(icon), svg);
        EXPECT_NE(readBytes(dir / "share" / "applications" / "kavrin.desktop").find("\nIcon=" + icon.string() + "\n"),
                  std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "share" / "icons"));
    }
}

}  // namespace
