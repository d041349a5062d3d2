// The stack of modal things that are up: running windows and message or file
// boxes. Input reaches a window only while it is the top of the stack.
#pragma once
#include <string>
#include <vector>

namespace fw {
class Window;
}

namespace fw::detail {

struct ModalEntry {
    Window* window;  // nullptr: a message box or file dialog
};

std::vector<ModalEntry>& modalStack();
// Counts every modal opening; a handler that opened one changes it.
unsigned modalOpenings();

// The last message box shown: its words, and the count of modal openings
// when it opened.
struct LastMessage {
    unsigned opening = 0;
    std::string text;
};
const LastMessage& lastMessage();

// Closes the popup windows (the splash), which would stay above a modal
// window; a ModalScope does it before its window or box opens.
void closePopups();

// The modal window or box opened in this scope is on the stack while it lives.
class ModalScope {
public:
    explicit ModalScope(Window* w);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

}  // namespace fw::detail
