// The main frame while a modal window is up (headless): its commands, its
// close, its report windows' close and dropped files are refused, as the
// modal window's loop runs in the frame's window; a modal window that opens
// while the splash is up closes the splash first.
#include "shell/about_dlg.h"
#include "shell/kavrin_app.h"
#include "shell/splash_wnd.h"
#include "shell_fixture.h"

namespace {

using ModalCommandsTest = ShellTest;

TEST_F(ModalCommandsTest, TheFrameTakesNoCommandWhileAModalWindowIsUp) {
    const auto report = writeFile("gear.cyt", "report\r\n");
    const auto other = writeFile("other.tng", "other\r\n");
    CKavrinApp a;
    a.setArgs({"Kavrin", report.string()});
    ASSERT_TRUE(a.InitInstance());
    ASSERT_NE(CSplashWnd::current(), nullptr);
    bool splashGone = false;
    s.onDialog(CAboutDlg::IDD, [&](fwtest::Running& d) {
        splashGone = CSplashWnd::current() == nullptr;
        app.command(fw::cmd::AppExit);                       // 文件 > 退出
        EXPECT_FALSE(a.exited());
        EXPECT_FALSE(a.mainFrame()->userClose());            // the window manager's close
        app.key("Ctrl+N");                                   // 文件 > 新建 by its shortcut
        app.command(fw::cmd::FileOpen);                      // no file dialog asked for
        app.dropFiles({other});
        EXPECT_EQ(a.documents().size(), 1u);
        ASSERT_NE(a.mainFrame()->MDIGetActive(), nullptr);
        EXPECT_FALSE(a.mainFrame()->MDIGetActive()->userClose());   // the report window's close
        app.command(fw::cmd::FileClose);
        EXPECT_EQ(a.documents().size(), 1u);
        EXPECT_FALSE(d.ended());
        d.click(fw::IDOK);
    });
    app.command(fw::cmd::AppAbout);   // from the menu, the splash still up
    EXPECT_TRUE(s.allUsed());
    EXPECT_TRUE(splashGone) << "the About box opened under the splash";
    EXPECT_TRUE(s.files().empty());
    // The dialog closed, the frame takes its commands again.
    app.command(fw::cmd::FileNew);
    EXPECT_EQ(a.documents().size(), 2u);
    app.command(fw::cmd::AppExit);
    EXPECT_TRUE(a.exited());
}

}  // namespace
