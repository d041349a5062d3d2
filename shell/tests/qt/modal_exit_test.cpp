// The main window's commands while a modal window is up, and boxes that come
// while the splash is up (offscreen Qt, the real program and its loop).
//
// A screen reader, voice control or an automation tool reaches the main
// window's menu items while a modal window blocks the keyboard and mouse:
// 文件 > 退出 by its accessible press action, a menu item or shortcut
// triggered, the main window or a report window closed. Each is refused, as
// the keyboard and mouse find them: the modal window stays up and usable,
// the program answers on, and exits with status 0 once the modal window is
// closed. (Were the exit taken, the main window and every modal window in it
// would be deleted inside the modal window's own loop: the sanitizer build
// reports the use after free.)
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cylindrical/cy_proof_dlg.h"
#include "fw/registry.h"
#include "fwqt/app_qt.h"
#include "fwqt/qt_backend.h"
#include "shell/kavrin_app.h"
#include "shell/splash_wnd.h"
#include "shell/tests/unix_socket.h"
#include "qt_home.h"

namespace fs = std::filesystem;

namespace {

fs::path testDir() {
    const char* base = std::getenv("KAVRIN_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The run under a window manager may go alongside the offscreen one.
    const char* run = std::getenv("KAVRIN_WINDOW_MANAGER") ? "shell-qt-modal-exit-wm" : "shell-qt-modal-exit";
    return fs::path(base ? base : "/tmp") / run / (info ? info->name() : "any");
}

void qtApp() {
    static int argc = 1;
    static char name[] = "shell_qt_modal_exit_test";
    static char* argv[] = {name, nullptr};
    // Offscreen, also when started by hand; with_window_manager.sh runs it
    // under a real window manager instead.
    if (!std::getenv("KAVRIN_WINDOW_MANAGER")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static auto* app = new fwqt::Application(argc, argv);   // lives for the process
    (void)app;
}

// The program as a shell starts it, "Kavrin <reports>", in a private
// installation (no manual folder: 说明书 answers with a box).
class Program {
public:
    explicit Program(const std::vector<std::string>& reports) {
        const fs::path dir = testDir();
        qt_home::privateInstallation(dir);
        fs::current_path(dir);
        m_oldBackend = fw::setBackend(&backend);
        m_oldApp = fw::setAppBackend(&appBackend);
        args.push_back("Kavrin");
        for (const std::string& r : reports) {
            if (r != "missing.cyt") std::ofstream(dir / r, std::ios::binary) << "\t" << r << "\r\n\tmn = 2.50\r\n";
            args.push_back((dir / r).string());
        }
        app = std::make_unique<CKavrinApp>();
    }
    ~Program() {
        backend.setShownHook({});
        if (app && app->mainFrame() && !app->exited()) {
            app->exit();
            qt_home::takeTheExit();
        }
        QTest::qWait(10);
        app.reset();
        QTest::qWait(10);
        fw::setAppBackend(m_oldApp);
        fw::setBackend(m_oldBackend);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The whole run, App::main as Kavrin's main() calls it: `script` runs
    // from the program's loop once the window is up. A script that ends
    // without an exit ends the loop with 99.
    int run(std::function<void()> script) {
        m_script = std::move(script);
        startScript();
        return app->main(args);
    }

    QMainWindow* main() const { return appBackend.mainWindow(); }
    QMdiArea* area() const { return main() ? qobject_cast<QMdiArea*>(main()->centralWidget()) : nullptr; }
    QAction* commandAction(int id) const {
        for (QAction* a : main()->menuBar()->findChildren<QAction*>())
            if (a->data().toInt() == id && !a->menu() && !a->isSeparator()) return a;
        return nullptr;
    }
    QAction* shortcut(const char* key) const {
        for (QAction* a : main()->actions())
            if (a->shortcut() == QKeySequence(QString::fromLatin1(key))) return a;
        return nullptr;
    }
    bool alive() const { return !app->exited() && main() && main()->isVisible() && app->mainFrame(); }

    bool qtFirst = (qtApp(), true);   // the Qt application before the backends, which hook into it
    fwqt::QtBackend backend;
    fwqt::AppBackendQt appBackend;
    std::unique_ptr<CKavrinApp> app;
    std::vector<std::string> args;

private:
    void startScript() {
        QTimer::singleShot(10, qApp, [this] {
            if (!alive()) return startScript();
            m_script();
            if (!app->exited()) QCoreApplication::exit(99);
        });
    }
    std::function<void()> m_script;
    fw::Backend* m_oldBackend = nullptr;
    fw::AppBackend* m_oldApp = nullptr;
};

// A menu item pressed as a screen reader presses it: the press action of the
// item's entry in its menu's accessible interface.
bool pressAccessibly(QAction* a) {
    if (!a) return false;
    for (QObject* o : a->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(o);
        QAccessibleInterface* m = menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
        for (int i = 0; m && i < m->childCount(); ++i) {
            QAccessibleInterface* item = m->child(i);
            if (item && item->object() == a && item->actionInterface()) {
                item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                return true;
            }
        }
    }
    return false;
}

// The help window, on its own or lent to a modal window.
QWidget* helpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QStringLiteral("Kavrin 帮助")) return w;
    return nullptr;
}

// Closes the modal window on top as its user would: a box answered 否 where
// it asks (else its Escape answer), any other window by its close box.
void closeTopModal() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    if (auto* box = qobject_cast<QMessageBox*>(w))
        if (auto* no = box->findChild<QPushButton*>(QStringLiteral("answer-7"))) return no->click();
    w->close();
}

// A modal window (or two, one over the other) the user opens from the main
// window; `ready` tells when all of it is up.
struct ModalCase {
    const char* what;
    int command;
    std::function<void(QWidget* top, int shown)> onShown;   // a dialog of ours is up (the n-th of the run)
    std::function<bool()> ready;
};

// The modal window on top is a K.
template <class K>
std::function<bool()> modalIs() {
    return [] { return qobject_cast<K*>(QApplication::activeModalWidget()) != nullptr; };
}

// One way to the main window's commands from outside the modal window.
struct Route {
    const char* what;
    std::function<void(Program&)> take;
};

// Opens the case's modal window(s) from the main window's menu; once up,
// takes every route, each of which must be refused, then closes them.
void takeEveryRouteOver(Program& p, const ModalCase& c, const std::vector<Route>& routes) {
    int shown = 0;
    p.backend.setShownHook([&](fw::Window&, QWidget* top) {
        const int n = ++shown;
        QPointer<QWidget> t = top;
        if (c.onShown)
            QTimer::singleShot(0, top, [&c, t, n] {
                if (t) c.onShown(t, n);
            });
    });
    const int reports = static_cast<int>(p.area()->subWindowList().size());
    bool tookRoutes = false;
    // Takes the windows down again, the innermost first; each close from a
    // loop of its own, as a question it brings runs in it.
    QTimer closer;
    closer.setInterval(30);
    QObject::connect(&closer, &QTimer::timeout, &closer, [] { QTimer::singleShot(0, qApp, closeTopModal); });
    QElapsedTimer since;
    since.start();
    QTimer look;
    look.setInterval(40);
    // Each route is taken from the modal window's loop and the loop goes on
    // at once, as with an action that comes from outside (a screen reader's
    // request); what became of it is looked at on the next tick.
    QPointer<QWidget> modal;
    std::size_t next = 0;
    const auto stillUp = [&]() -> bool {
        if (modal.isNull()) {
            ADD_FAILURE() << "the modal window was deleted under its own loop";
            return false;
        }
        EXPECT_TRUE(modal->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), modal.data()) << "the modal window is no longer on top";
        EXPECT_FALSE(p.app->exited());
        if (!p.main()) {
            ADD_FAILURE() << "the main window is gone";
            return false;
        }
        EXPECT_TRUE(p.main()->isVisible());
        EXPECT_EQ(p.area()->subWindowList().size(), reports) << "a report window opened or closed";
        return true;
    };
    QObject::connect(&look, &QTimer::timeout, &look, [&] {
        if (!tookRoutes) {
            QWidget* up = QApplication::activeModalWidget();
            if (!up || !up->isVisible() || (c.ready && !c.ready())) {
                if (since.elapsed() > 8000) {
                    look.stop();
                    closer.start();
                }
                return;
            }
            modal = up;
            tookRoutes = true;
        } else {
            SCOPED_TRACE(routes[next - 1].what);
            if (!stillUp()) next = routes.size();
        }
        if (next == routes.size()) {
            look.stop();
            closer.start();
            return;
        }
        routes[next++].take(p);
    });
    look.start();
    QAction* a = p.commandAction(c.command);
    ASSERT_NE(a, nullptr) << c.command;
    a->trigger();   // returns once the modal windows are closed
    look.stop();
    closer.stop();
    p.backend.setShownHook({});
    EXPECT_TRUE(tookRoutes) << "the modal window never came up";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    if (QWidget* h = helpWindow()) h->hide();
}

TEST(ShellQtModalExit, TheMainWindowTakesNoCommandWhileAModalWindowIsUp) {
    Program p({"sample.cyt"});
    int ourWindows = 0;
    const std::vector<ModalCase> cases = {
        {"预定计算", 32771, nullptr, nullptr},
        {"几何参数计算 (a sheet)", 32772, nullptr, nullptr},
        {"关于 Kavrin", fw::cmd::AppAbout, nullptr, nullptr},
        // 疲劳强度校核 with its torque dialog over it: two of our windows.
        {"疲劳强度校核 and its torque dialog", 32773,
         [&](QWidget* top, int n) {
             ourWindows = n;
             if (n != 1) return;
             auto* torque = top->findChild<QPushButton*>(QStringLiteral("id%1").arg(CCyProofDlg::IDC_TORQUE));
             if (torque) torque->click();
         },
         [&] { return ourWindows == 2; }},
        // The help window lent to the calculator that asked for it.
        {"预定计算 with its help window", 32771,
         [](QWidget* top, int n) {
             auto* help = top->findChild<QPushButton*>(QStringLiteral("id%1").arg(fw::ID_HELP));
             if (help && n == 1) help->click();
         },
         [] { return helpWindow() && helpWindow()->isVisible() && helpWindow()->parentWidget(); }},
        {"文件 > 打开 (the file dialog)", fw::cmd::FileOpen, nullptr, modalIs<QFileDialog>()},
        {"说明书 (a message box)", 32789, nullptr, modalIs<QMessageBox>()},
        {"打印预览", fw::cmd::FilePrintPreview, nullptr, modalIs<QPrintPreviewDialog>()},
        {"打印", fw::cmd::FilePrint, nullptr, modalIs<QPrintDialog>()},
        {"打印设置", fw::cmd::FilePrintSetup, nullptr, modalIs<QPageSetupDialog>()},
    };
    const std::vector<Route> routes = {
        {"文件 > 退出 by its accessible press action",
         [](Program& p) { EXPECT_TRUE(pressAccessibly(p.commandAction(fw::cmd::AppExit))); }},
        {"文件 > 退出 triggered", [](Program& p) { p.commandAction(fw::cmd::AppExit)->trigger(); }},
        {"文件 > 退出 as the frame's command", [](Program& p) { p.app->mainFrame()->userCommand(fw::cmd::AppExit); }},
        {"the main window's close box", [](Program& p) { p.main()->close(); }},
        {"Ctrl+N (文件 > 新建) triggered",
         [](Program& p) {
             QAction* k = p.shortcut("Ctrl+N");
             ASSERT_NE(k, nullptr);
             k->trigger();
         }},
        {"the report window's close box", [](Program& p) { p.area()->subWindowList().front()->close(); }},
        {"文件 > 关闭 by its accessible press action",
         [](Program& p) { EXPECT_TRUE(pressAccessibly(p.commandAction(fw::cmd::FileClose))); }},
    };
    int done = 0;
    const int code = p.run([&] {
        p.app->userInput({fw::InputMessage::Kind::KeyDown, "Shift"});   // the splash
        for (const ModalCase& c : cases) {
            SCOPED_TRACE(c.what);
            takeEveryRouteOver(p, c, routes);
            ASSERT_TRUE(p.alive());
            ++done;
        }
        // Nothing modal up: 退出 by the same route ends the program.
        EXPECT_TRUE(pressAccessibly(p.commandAction(fw::cmd::AppExit)));
    });
    EXPECT_EQ(done, static_cast<int>(cases.size()));
    EXPECT_TRUE(p.app->exited());
    EXPECT_EQ(code, 0);
}

// ---- boxes while the splash is up ----

QLabel* visibleSplash() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisible() && (l->windowFlags() & Qt::SplashScreen))
            return l;
    return nullptr;
}

// What a box saw of the splash when it came up, then answered.
struct BoxWatch {
    QString text;
    bool splashShown = true;    // a splash window visible when the box came
    bool splashKept = true;     // the model still had its splash
    bool boxActive = false;     // the box became the active window
    QTimer look;
    BoxWatch() {
        look.setInterval(5);
        QObject::connect(&look, &QTimer::timeout, &look, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            look.stop();
            text = box->text();
            splashShown = visibleSplash() != nullptr;
            splashKept = CSplashWnd::current() != nullptr;
            boxActive = QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 2000);
            box->close();
        });
        look.start();
    }
};

// "Kavrin missing.cyt": the box saying the report cannot be opened comes
// in front, with the splash gone (the model's too: the key that answers the
// box is not eaten by a splash nobody sees).
TEST(ShellQtModalExit, ABoxAtStartUpClosesTheSplashFirst) {
    Program p({"missing.cyt"});
    p.app->setArgs(p.args);
    BoxWatch watch;
    EXPECT_FALSE(p.app->InitInstance());
    EXPECT_TRUE(watch.text.contains(QStringLiteral("missing.cyt"))) << watch.text.toStdString();
    EXPECT_FALSE(watch.splashShown) << "the box came under the splash";
    EXPECT_FALSE(watch.splashKept);
    EXPECT_TRUE(watch.boxActive);
}

// A second start hands over a report that cannot be opened while the
// splash of the running program is up: the refusal comes in front of it,
// the program runs on.
TEST(ShellQtModalExit, AHandOffRefusalWhileTheSplashIsUpClosesIt) {
    Program p({"sample.cyt"});
    p.app->setArgs(p.args);
    ASSERT_TRUE(p.app->InitInstance());
    QTest::qWait(20);
    ASSERT_NE(visibleSplash(), nullptr);
    const fs::path sock = p.app->socketPath();
    ASSERT_FALSE(sock.empty());
    const std::string missing = (testDir() / "gone.cyt").string();
    std::atomic<bool> answered{false};
    std::string answer;
    std::thread second([&] {
        const int fd = kavrin_shell_test::connectUnix(sock);
        if (fd >= 0) {
            const std::string request = "open " + missing + "\n";
            ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
            pollfd pf{fd, POLLIN, 0};
            char buf[512];
            if (::poll(&pf, 1, 10000) > 0)
                if (const ssize_t n = ::recv(fd, buf, sizeof buf, 0); n > 0)
                    answer.assign(buf, static_cast<std::size_t>(n));
            ::send(fd, "go\n", 3, MSG_NOSIGNAL);
            ::close(fd);
        }
        answered = true;
    });
    BoxWatch watch;
    const bool boxCame = QTest::qWaitFor([&] { return answered && !watch.look.isActive(); }, 15000);
    second.join();
    EXPECT_EQ(answer.rfind("no ", 0), 0u) << answer;
    ASSERT_TRUE(boxCame) << "no refusal box came";
    EXPECT_TRUE(watch.text.contains(QStringLiteral("gone.cyt"))) << watch.text.toStdString();
    EXPECT_FALSE(watch.splashShown) << "the refusal came under the splash";
    EXPECT_FALSE(watch.splashKept);
    EXPECT_TRUE(watch.boxActive);
    QTest::qWait(20);
    EXPECT_TRUE(p.alive());
}

}  // namespace
