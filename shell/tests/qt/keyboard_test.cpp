// The keyboard alone in the real window (offscreen Qt), each key sent to the
// widget that has the keyboard focus: Shift+Tab walks a dialog's order
// backwards; Tab and Shift+Tab go round a tabbed sheet's page, its buttons
// and its tabs, and round a wizard's page and buttons, with the model's
// focus where the keyboard is; the arrows on the tabs turn the page through
// the model; Space on a focused button presses it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cycloid/cex_design.h"
#include "cycloid/tests/cex_test_support.h"
#include "cylindrical/cy_geom_pro_page1.h"
#include "fw/app.h"
#include "fw/backend.h"
#include "fw/registry.h"
#include "fw/sheet.h"
#include "fwqt/app_qt.h"
#include "fwqt/qt_backend.h"
#include "fwtest/installation.h"
#include "shell/kavrin_app.h"
#include "qt_home.h"

namespace fs = std::filesystem;

namespace {

using qt_home::pump;

constexpr int kGeometrySheet = 32772;   // 定轴传动齿轮对 > 圆柱齿轮设计计算 > 几何计算
constexpr int kCycloidWizard = 32786;   // 一齿差行星摆线针轮传动优化设计
constexpr int kPreliminary = 32771;     // 圆柱齿轮设计计算 > 预定计算 (a plain dialog)


// One key, pressed and let go, to the widget that has the keyboard focus.
void press(int key, Qt::KeyboardModifiers mods = {}) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no widget has the keyboard focus";
    QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
}

QPushButton* sheetButton(QWidget* top, int id) {
    return top->findChild<QPushButton*>(QStringLiteral("sheet-%1").arg(id));
}

QTabBar* tabsOf(QWidget* top) {
    auto* tabs = top->findChild<QTabWidget*>(QStringLiteral("sheet-tabs"));
    return tabs ? tabs->tabBar() : nullptr;
}

// Where the keyboard is, as a user would name it: a sheet button's caption,
// "tabs", or the id of the dialog's (the page's) control. A control whose
// model focus is elsewhere reads "widget idN, model M".
std::string keyboardAt(QWidget* top, const fw::Dialog& d) {
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != top) return "outside the window";
    if (w == tabsOf(top)) return "tabs";
    if (auto* b = qobject_cast<QPushButton*>(w); b && b->objectName().startsWith(QStringLiteral("sheet-")))
        return b->accessibleName().toStdString();
    for (QWidget* c = w; c && c != top; c = c->parentWidget()) {
        if (!c->property("fwqt.control").isValid()) continue;
        const std::string id = c->objectName().toStdString();
        const int model = d.focusId();
        return "id" + std::to_string(model) == id ? id : "widget " + id + ", model " + std::to_string(model);
    }
    return "unnamed " + w->objectName().toStdString();
}

std::vector<std::string> controls(const std::vector<int>& ids) {
    std::vector<std::string> out;
    for (int id : ids) out.push_back("id" + std::to_string(id));
    return out;
}

QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "shell_qt_keyboard_test";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);   // also when started by hand
    static auto* app = new fwqt::Application(argc, argv);   // lives for the process
    (void)app;
    return *qApp;
}

// The user's registry and runtime folder in the installation folder.
bool privateFolders(const fwtest::Installation& inst) {
    setenv("KAVRIN_USER_REGISTRY", (inst.root() / "user.reg").c_str(), 1);
    setenv("XDG_DATA_HOME", (inst.root() / "share").c_str(), 1);
    fs::create_directories(inst.root() / "run");
    fs::permissions(inst.root() / "run", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (inst.root() / "run").c_str(), 1);
    fw::registry::reload();
    qtApp();
    return true;
}

// The program as started from a shell, in a private installation folder;
// message boxes answered 否 (else their Escape answer) and recorded.
class Program {
public:
    Program() {
        m_oldBackend = fw::setBackend(&backend);
        m_oldApp = fw::setAppBackend(&appBackend);
        app = std::make_unique<CKavrinApp>();
        app->setArgs({"Kavrin"});
        started = app->InitInstance();
        app->userInput({fw::InputMessage::Kind::KeyDown, "Shift"});   // the splash goes, as for a user
        m_answer.setInterval(15);
        QObject::connect(&m_answer, &QTimer::timeout, &m_answer, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            messages << box->text();
            auto* no = box->findChild<QPushButton*>(QStringLiteral("answer-7"));
            QAbstractButton* b = no ? no : box->escapeButton();
            if (!b && !box->buttons().isEmpty()) b = box->buttons().front();
            if (b) b->click();
        });
        m_answer.start();
        pump(20);
    }
    ~Program() {
        backend.setShownHook({});
        m_answer.stop();
        if (!app->exited()) app->exit();
        qt_home::takeTheExit();
        app.reset();
        pump(10);
        fw::setAppBackend(m_oldApp);
        fw::setBackend(m_oldBackend);
    }

    // Runs a calculator from its menu item; `act` gets its window once the
    // window's loop runs. A window still up a few seconds later is ended.
    void run(int command, std::function<void(fw::Window&, QWidget*)> act) {
        QAction* item = nullptr;
        for (QAction* a : appBackend.mainWindow()->menuBar()->findChildren<QAction*>())
            if (a->data().toInt() == command && !a->menu()) item = a;
        ASSERT_NE(item, nullptr) << command;
        bool first = true;
        backend.setShownHook([&](fw::Window& w, QWidget* top) {
            if (!first) return;   // a window the calculator opens
            first = false;
            QPointer<QWidget> t = top;
            fw::Window* win = &w;
            QTimer::singleShot(0, top, [t, win, &act] {
                if (!t) return;
                t->activateWindow();
                pump(5);
                act(*win, t);
            });
            QTimer::singleShot(5000, top, [t, win, this] {
                if (!t) return;
                trapped = true;
                if (auto* s = dynamic_cast<fw::PropertySheet*>(win)) s->EndDialog(fw::IDCANCEL);
                else if (auto* d = dynamic_cast<fw::Dialog*>(win)) d->EndDialog(fw::IDCANCEL);
            });
        });
        item->trigger();
        pump(5);
        backend.setShownHook({});
    }

    fwtest::Installation inst{"shell-qt-keyboard"};
    bool ready = privateFolders(inst);
    fwqt::QtBackend backend;
    fwqt::AppBackendQt appBackend;
    std::unique_ptr<CKavrinApp> app;
    bool started = false;
    bool trapped = false;
    QStringList messages;

private:
    QTimer m_answer;
    fw::Backend* m_oldBackend = nullptr;
    fw::AppBackend* m_oldApp = nullptr;
};

// The geometry sheet: Tab from the first page's first control goes through
// the page's controls, then 确定, 取消 and 帮助 (应用 is disabled) and the
// tabs, and back to the first control; Shift+Tab walks the same way back.
// On a button the page's field has been left in the model (on 取消 it
// waits). Right on the tabs turns the page and keeps the keyboard there;
// Space on 取消 leaves.
TEST(ShellQtKeyboard, TabGoesRoundASheetsPageButtonsAndTabs) {
    Program p;
    ASSERT_TRUE(p.started);
    bool ran = false;
    int code = 0;
    p.run(kGeometrySheet, [&](fw::Window& w, QWidget* top) {
        auto* sheet = dynamic_cast<fw::PropertySheet*>(&w);
        ASSERT_NE(sheet, nullptr);
        auto at = [&] { return keyboardAt(top, *sheet->GetActivePage()); };
        fw::PropertyPage* page = sheet->GetActivePage();
        const std::vector<int> order = page->tabOrder();
        ASSERT_GE(order.size(), 2u);
        ASSERT_EQ(QApplication::activeWindow(), top);
        page->setFocus(order.front());
        ASSERT_EQ(at(), "id" + std::to_string(order.front()));

        std::vector<std::string> want = controls({order.begin() + 1, order.end()});
        for (const char* s : {"确定", "取消", "帮助", "tabs"}) want.push_back(s);
        want.push_back("id" + std::to_string(order.front()));
        std::vector<std::string> seen;
        int focusOnOk = -1, focusOnCancel = -1;
        for (std::size_t i = 0; i < want.size(); ++i) {
            press(Qt::Key_Tab);
            seen.push_back(at());
            if (seen.back() == "确定") focusOnOk = page->focusId();
            if (seen.back() == "取消") focusOnCancel = page->focusId();
        }
        EXPECT_EQ(seen, want);
        EXPECT_EQ(focusOnOk, 0);   // the field was left for 确定
        EXPECT_EQ(focusOnCancel, 0);

        // Backwards, by both ways Shift+Tab comes.
        std::vector<std::string> back = {"tabs", "帮助", "取消", "确定"};
        for (auto it = order.rbegin(); it != order.rend(); ++it) back.push_back("id" + std::to_string(*it));
        seen.clear();
        for (std::size_t i = 0; i < back.size(); ++i) {
            if (i % 2) press(Qt::Key_Tab, Qt::ShiftModifier);
            else press(Qt::Key_Backtab, Qt::ShiftModifier);
            seen.push_back(at());
        }
        EXPECT_EQ(seen, back);

        // The tabs: Right asks the model first. The first page is not left
        // before a pair is given: the tabs never show another page, and the
        // keyboard stays on them.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(at(), "tabs");
        std::vector<int> shownPages;
        auto* tabWidget = top->findChild<QTabWidget*>(QStringLiteral("sheet-tabs"));
        QMetaObject::Connection watch =
            QObject::connect(tabWidget, &QTabWidget::currentChanged, [&](int i) { shownPages.push_back(i); });
        press(Qt::Key_Right);
        EXPECT_EQ(sheet->GetActiveIndex(), 0);
        EXPECT_EQ(shownPages, std::vector<int>{});
        EXPECT_EQ(at(), "tabs");
        // A pair typed in: Right turns the page and the keyboard stays on
        // the tabs; Tab goes into the page turned to, Left turns back.
        using P1 = CCyGeomProPage1;
        for (auto [id, text] : {std::pair{P1::IDC_Z1, "20"}, {P1::IDC_Z2, "40"}, {P1::IDC_MN, "2"}}) {
            page->setFocus(id);
            press(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        }
        for (int i = 0; i < 100 && at() != "tabs"; ++i) press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(at(), "tabs");
        press(Qt::Key_Right);
        EXPECT_EQ(sheet->GetActiveIndex(), 1) << p.messages.join(" | ").toStdString();
        EXPECT_EQ(shownPages, std::vector<int>{1});
        QObject::disconnect(watch);
        EXPECT_EQ(at(), "tabs");
        press(Qt::Key_Tab);
        const std::vector<int> second = sheet->GetActivePage()->tabOrder();
        ASSERT_FALSE(second.empty());
        EXPECT_EQ(at(), "id" + std::to_string(second.front()));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Left);
        EXPECT_EQ(sheet->GetActiveIndex(), 0);
        EXPECT_EQ(tabsOf(top)->currentIndex(), 0);
        EXPECT_EQ(at(), "tabs");

        // Space on the focused 取消 presses it.
        for (int i = 0; i < 100 && at() != "取消"; ++i) press(Qt::Key_Tab);
        ASSERT_EQ(at(), "取消");
        ran = true;
        press(Qt::Key_Space);
        code = sheet->result();
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(p.trapped);
    EXPECT_EQ(code, fw::IDCANCEL);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A plain dialog (预定计算): Shift+Tab walks the model's order backwards,
// one stop per radio group, round past the first control, the model's
// focus where the keyboard is; Tab walks it forwards again.
TEST(ShellQtKeyboard, ShiftTabWalksADialogsOrderBackwards) {
    Program p;
    ASSERT_TRUE(p.started);
    bool ran = false;
    p.run(kPreliminary, [&](fw::Window& w, QWidget* top) {
        auto* d = dynamic_cast<fw::Dialog*>(&w);
        ASSERT_NE(d, nullptr);
        auto at = [&] { return keyboardAt(top, *d); };
        const std::vector<int> order = d->tabOrder();
        ASSERT_GE(order.size(), 3u);
        d->setFocus(order.front());
        ASSERT_EQ(at(), "id" + std::to_string(order.front()));
        std::vector<std::string> want;
        for (auto it = order.rbegin(); it != order.rend(); ++it) want.push_back("id" + std::to_string(*it));
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < order.size(); ++i) {
            press(Qt::Key_Backtab, Qt::ShiftModifier);
            seen.push_back(at());
        }
        EXPECT_EQ(seen, want);
        seen.clear();
        for (std::size_t i = 0; i < order.size(); ++i) {
            press(Qt::Key_Tab);
            seen.push_back(at());
        }
        want = controls({order.begin() + 1, order.end()});
        want.push_back("id" + std::to_string(order.front()));
        EXPECT_EQ(seen, want);
        ran = true;
        press(Qt::Key_Escape);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(p.trapped);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The cycloid wizard with a design given (下一步 shows; with none, 完成
// stands disabled in its place): Tab from the first page's last control
// goes on to 下一步 (上一步 is disabled), 取消, 帮助 and round into the
// page again; Shift+Tab comes back the same way. Space on 下一步 turns the
// page; Space on 取消 leaves (the question whether to save, answered 否,
// comes after).
TEST(ShellQtKeyboard, TabReachesAWizardsButtons) {
    Program p;
    ASSERT_TRUE(p.started);
    g_cexRecord = cextest::filledRecord();
    bool ran = false;
    int code = 0;
    p.run(kCycloidWizard, [&](fw::Window& w, QWidget* top) {
        auto* sheet = dynamic_cast<fw::PropertySheet*>(&w);
        ASSERT_NE(sheet, nullptr);
        auto at = [&] { return keyboardAt(top, *sheet->GetActivePage()); };
        ASSERT_TRUE(sheet->isWizard());
        fw::PropertyPage* page = sheet->GetActivePage();
        const std::vector<int> order = page->tabOrder();
        ASSERT_FALSE(order.empty());
        ASSERT_FALSE(sheetButton(top, fw::ID_WIZBACK)->isEnabled());
        ASSERT_TRUE(sheetButton(top, fw::ID_WIZNEXT)->isEnabled());
        page->setFocus(order.back());
        ASSERT_EQ(at(), "id" + std::to_string(order.back()));
        const std::vector<std::string> want = {"下一步(N) >", "取消", "帮助", "id" + std::to_string(order.front())};
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < want.size(); ++i) {
            press(Qt::Key_Tab);
            seen.push_back(at());
        }
        EXPECT_EQ(seen, want);
        const std::vector<std::string> back = {"帮助", "取消", "下一步(N) >", "id" + std::to_string(order.back())};
        seen.clear();
        for (std::size_t i = 0; i < back.size(); ++i) {
            press(Qt::Key_Backtab, Qt::ShiftModifier);
            seen.push_back(at());
        }
        EXPECT_EQ(seen, back);
        press(Qt::Key_Tab);
        ASSERT_EQ(at(), "下一步(N) >");
        press(Qt::Key_Space);
        EXPECT_EQ(sheet->GetActiveIndex(), 1) << p.messages.join(" | ").toStdString();
        for (int i = 0; i < 100 && at() != "取消"; ++i) press(Qt::Key_Tab);
        ASSERT_EQ(at(), "取消");
        ran = true;
        press(Qt::Key_Space);
        code = sheet->result();
    });
    g_cexRecord = {};
    EXPECT_TRUE(ran);
    EXPECT_FALSE(p.trapped);
    EXPECT_EQ(code, fw::IDCANCEL);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The cycloid wizard with no design: 完成 stands disabled where 下一步
// would be, so Tab from the page's last control goes straight to 取消. The
// control stays focused in the model there (leaving checks nothing), is
// left when the keyboard goes on to 帮助, and Shift+Tab comes back into
// the page at it.
TEST(ShellQtKeyboard, PassingCancelLeavesThePagesFocusStanding) {
    Program p;
    ASSERT_TRUE(p.started);
    g_cexRecord = {};
    bool ran = false;
    p.run(kCycloidWizard, [&](fw::Window& w, QWidget* top) {
        auto* sheet = dynamic_cast<fw::PropertySheet*>(&w);
        ASSERT_NE(sheet, nullptr);
        fw::PropertyPage* page = sheet->GetActivePage();
        auto at = [&] { return keyboardAt(top, *page); };
        ASSERT_FALSE(sheetButton(top, fw::ID_WIZFINISH)->isEnabled());
        const int last = page->tabOrder().back();
        page->setFocus(last);
        press(Qt::Key_Tab);
        EXPECT_EQ(at(), "取消");
        EXPECT_EQ(page->focusId(), last);
        press(Qt::Key_Tab);
        EXPECT_EQ(at(), "帮助");
        EXPECT_EQ(page->focusId(), 0);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(at(), "id" + std::to_string(last));
        press(Qt::Key_Tab);
        ASSERT_EQ(at(), "取消");
        ran = true;
        press(Qt::Key_Space);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(p.trapped);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
