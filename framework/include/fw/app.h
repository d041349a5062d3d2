// The application object: start-up helpers, the document templates, the
// recent-file list in the per-user profile, command line, printing, shell
// open and file-type registration, the hand-off of a report path to a
// running program, and exit. Plus the backend interface that draws frames,
// views and popups (installed next to fw::Backend).
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/document.h"
#include "fw/frame.h"
#include "fw/services.h"
#include "fw/window.h"

namespace fw {

class App;
class PopupWindow;

// Input that the application sees before any window (message pre-translation).
struct InputMessage {
    enum class Kind { KeyDown, SysKeyDown, LButtonDown, RButtonDown, MButtonDown,
                      NcLButtonDown, NcRButtonDown, NcMButtonDown, Other };
    Kind kind = Kind::Other;
    std::string key;   // "Ctrl+N", "A", "F1" for keys
};

enum class EditCommand { Undo, Cut, Copy, Paste };

// What draws the application's windows. Every call has a do-nothing default:
// with no application backend installed the model runs headless.
class AppBackend {
public:
    virtual ~AppBackend() = default;
    virtual void frameCreated(MdiFrame&) {}
    virtual void frameChanged(MdiFrame&, FrameChange) {}
    virtual void frameDestroyed(MdiFrame&) {}
    virtual void childCreated(MdiChild&) {}
    virtual void childChanged(MdiChild&, ChildChange) {}
    virtual void childDestroyed(MdiChild&) {}
    // The widget does an edit command itself (and reports the new text);
    // false: the model does it.
    virtual bool editCommand(EditView&, EditCommand) { return false; }
    virtual void popupChanged(PopupWindow&) {}    // created, shown, hidden, moved
    virtual void popupDestroyed(PopupWindow&) {}
    virtual void startPopupTimer(PopupWindow&, int /*id*/, int /*ms*/) {}
    virtual void stopPopupTimer(PopupWindow&, int /*id*/) {}
    // Printing of a report (direct: no print dialog); nullopt: not handled
    // here (fw::print is used).
    virtual std::optional<bool> print(const PrintRequest&, bool /*direct*/) { return std::nullopt; }
    // Call `readable` from the message loop whenever fd has data or its
    // peer has gone (the hand-off's sockets: one listening, one per
    // connection). unwatchFd comes before fd is closed, also from fd's own
    // `readable`.
    virtual void watchFd(int /*fd*/, std::function<void()> /*readable*/) {}
    virtual void unwatchFd(int /*fd*/) {}
    // Run `task` from the message loop once the handler running now has
    // returned. False: there is no loop here (headless), the caller runs it.
    virtual bool post(std::function<void()> /*task*/) { return false; }
    virtual int run() { return 0; }               // the message loop until quit
    virtual void quit(int /*code*/) {}
};

AppBackend* setAppBackend(AppBackend* b);   // not owned; returns the previous one
AppBackend* appBackend();                   // may be null (headless)

// A popup window (a splash): a bitmap painted by its paint handler, timers.
class PopupWindow : public Window {
public:
    explicit PopupWindow(Window* owner = nullptr) : Window(owner) {}
    ~PopupWindow() override;
    bool Create(const Module& module, Rect rect);
    bool created() const { return m_created; }
    const Module* module() const override { return m_module; }
    Rect rect() const { return m_rect; }
    void CenterWindow(Size screen = {1920, 1080});
    void ShowWindow(bool on);
    bool isVisible() const { return m_visible; }
    void UpdateWindow();
    // Destroys the window; then PostNcDestroy runs (a self-owning popup
    // deletes itself there).
    void DestroyWindow();
    void SetTimer(int id, int ms);
    void KillTimer(int id);
    virtual void OnTimer(int id) { (void)id; }
    virtual void OnCreate() {}
    virtual void PostNcDestroy() {}
    void userPopupTimer(int id);   // backend: a timer elapsed

private:
    const Module* m_module = nullptr;
    Rect m_rect;
    bool m_created = false;
    bool m_visible = false;
    std::vector<int> m_timers;
};

// The recent-file list: newest first, each path once.
class RecentFileList {
public:
    explicit RecentFileList(int size = 4) : m_size(size) {}
    void add(const std::filesystem::path& p);
    void remove(int index);
    const std::vector<std::filesystem::path>& files() const { return m_files; }
    int size() const { return m_size; }
    void load(std::string_view key);          // "File1".."FileN" under key
    bool save(std::string_view key) const;

private:
    int m_size;
    std::vector<std::filesystem::path> m_files;
};

struct CommandLineInfo {
    enum class Shell { FileNew, FileOpen, FilePrint, FileNothing };
    Shell shell = Shell::FileNew;
    std::filesystem::path file;                    // the first file named
    std::vector<std::filesystem::path> files;      // every file named, in order
    bool showSplash = true;
};

// The shell file-type registration: a desktop entry and a MIME type for the
// user ($XDG_DATA_HOME, else ~/.local/share).
struct FileTypeRegistration {
    std::string typeId;                   // "KAVRIN.Document"
    std::string typeName;                 // "KAVRIN Document"
    std::string appName;                  // "Kavrin"
    std::vector<std::string> extensions;  // "cyt", "tng", ...
    std::filesystem::path program;        // the executable
    std::string iconName;                 // "kavrin": the icon's name (Icon= itself without an SVG)
    std::string iconSvg;                  // written to <user data>/<appName in lower case>/<iconName>.svg,
                                          // which the entry's Icon= names by its path
};
// What a running program answered to a file handed over to it.
struct HandOver {
    enum class Answer {
        None,      // no program took it: none runs, or it gave no answer in time
        Opened,    // open there, in front
        Refused,   // it could not open it: `reason` says why, as its message does
    };
    Answer answer = Answer::None;
    std::string reason;
};

std::filesystem::path userDataFolder();
std::string mimeTypeName(const FileTypeRegistration& r);   // "application/x-kavrin-document"
bool registerFileTypes(const FileTypeRegistration& r);

class App : public CmdTarget {
public:
    App();
    ~App() override;
    static App* current();

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance();
    // Start-up, then the message loop when InitInstance succeeded. The exit
    // status: the loop's; 1 when start-up failed; 0 when this start ended
    // because the running program took every file it was given.
    int main(std::vector<std::string> args);
    const std::vector<std::string>& args() const { return m_args; }
    void setArgs(std::vector<std::string> a) { m_args = std::move(a); }   // before InitInstance

    // Per-user profile: "Software\<company>\<app title>".
    void SetRegistryKey(std::string_view company);
    std::string profileKey() const;
    void LoadStdProfileSettings(int mruCount = 4);
    void SaveStdProfileSettings();
    RecentFileList& recentFiles() { return m_mru; }
    void AddToRecentFileList(const std::filesystem::path& p);

    void AddDocTemplate(std::unique_ptr<DocTemplate> t);
    DocTemplate* docTemplate() const { return m_template.get(); }
    // An open document of that file is activated; else a new window. On
    // failure the framework's message shows and the result is nullptr.
    virtual Document* OpenDocumentFile(const std::filesystem::path& p);
    // The same without a message: the document, or the message
    // OpenDocumentFile would show ("无法打开文件 …", empty when it shows none).
    Expected<Document*, std::string> openDocument(const std::filesystem::path& p);
    std::vector<Document*> documents() const;

    void setMainFrame(std::unique_ptr<MdiFrame> f);
    MdiFrame* mainFrame() const { return m_frame.get(); }
    EditView* activeView() const;
    Document* activeDocument() const;

    // Command line: every file named opens, "/p file" prints it. When a
    // program runs already, the files go to it, one by one, and this start
    // prints what it answered for each: the file open there (on stdout), or
    // why it is not (its message, on stderr). Once it has answered for them
    // all, this start ends, with status 0 when every file opened there, else
    // 1 (handedOver(), handOverRefused()). From the first file it does not
    // answer for (none runs, it does not answer in time, it is exiting) on,
    // the files open here.
    void ParseCommandLine(CommandLineInfo& info) const;
    // The hand-off alone, to be tried before any window is made: true when
    // the running program answered for every file (this start has done its
    // work); else the files it did not take stay in `info`, to open here.
    // Tried once: ProcessShellCommand does it when it has not been done.
    bool handOverFiles(CommandLineInfo& info);
    virtual bool ProcessShellCommand(const CommandLineInfo& info);
    bool handedOver() const { return m_handedOver; }
    bool handOverRefused() const { return m_handOverRefused; }
    // Shell open: a second start hands its file to the running program,
    // which answers whether it can open it and, once the second start has
    // taken the answer, comes to the front and opens it (or activates its
    // window), or shows why it cannot (the same message it answered). The
    // socket lives in a folder only this user can enter, and both ends
    // check that the other is this user's; a folder or name that fails
    // the checks means no hand-off, said on stderr.
    void EnableShellOpen();
    void RegisterShellFileTypes(bool compat = true);
    // The application icon: a name in the icon theme and its SVG picture,
    // installed for the user with the file types.
    void SetAppIcon(std::string name, std::string svg);
    const std::string& appIconName() const { return m_iconName; }
    const std::string& appIconSvg() const { return m_iconSvg; }
    // Asks the running program to open p: connecting, asking and the answer
    // take 3 s at most; then this start opens it itself.
    HandOver handOver(const std::filesystem::path& p);
    // The running program serves what has come on its sockets, waiting for
    // nothing (its backend calls this through watchFd; a test without a
    // message loop calls it itself).
    void pollShellOpen();
    const std::filesystem::path& socketPath() const { return m_socketPath; }

    // Standard handlers.
    void OnFileNew();
    virtual void OnFileOpen();
    void OnFilePrintSetup();
    void OnFileMru(int index);
    // Exit: every modified document is asked about, then the recent-file
    // list is stored and the frame goes away. False when a question was
    // cancelled. From the start of an exit on (its questions up), a hand-off
    // is answered "no" with exitingMessage(): the second start opens the file.
    bool exit();
    bool exited() const { return m_exited; }
    static std::string exitingMessage();   // "<app title> 正在退出"

    // Input before any window; true eats it. Default: false.
    virtual bool PreTranslateMessage(const InputMessage& m) { (void)m; return false; }
    // Backend: a key or mouse button. True when it was eaten.
    bool userInput(const InputMessage& m);
    // Backend/tests: a key that was not eaten runs its accelerator, if any.
    bool userKey(std::string_view key);

    bool print(const PrintRequest& job, bool direct = false);

private:
    // One connection of a second start to the running program.
    struct ShellPeer {
        int fd = -1;
        std::string in;          // bytes come, not yet a whole line
        bool answered = false;   // the request is answered; its acknowledgement is awaited
        std::string path;        // the file asked for
        std::string refusal;     // what was answered for it: empty for "ok"
    };
    void closeShellOpen();
    void acceptShellPeers();
    void serveShellPeer(int fd);
    bool takeShellLine(ShellPeer& peer, const std::string& line);
    void dropShellPeer(int fd);
    bool makeRoomForShellPeer();
    void actOnHandOver(const std::string& path, const std::string& refusal);
    void refuseHandedOver(std::string why);
    void showRefusals();
    void sayAboutHandOff(const std::string& line);
    std::filesystem::path checkedSocketPath();
    std::vector<std::string> m_args;
    std::string m_company;
    RecentFileList m_mru;
    std::unique_ptr<DocTemplate> m_template;
    std::unique_ptr<MdiFrame> m_frame;
    bool m_exited = false;
    bool m_handedOver = false;
    bool m_handOverRefused = false;
    std::string m_iconName, m_iconSvg;
    int m_listenFd = -1;
    std::filesystem::path m_socketPath;
    unsigned long m_socketInode = 0;        // what this program bound there, removed at its end
    std::vector<ShellPeer> m_peers;
    std::deque<std::string> m_refusals;     // messages still to show, in order
    bool m_refusalsPosted = false;
    bool m_showingRefusals = false;
    bool m_exiting = false;
    bool m_handOffTried = false;
    std::vector<std::string> m_saidAboutHandOff;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);   // tasks posted by this App check it
};

}  // namespace fw
