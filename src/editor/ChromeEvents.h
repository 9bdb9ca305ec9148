// The toolbar's buttons, the open menu's rows and the page's static panel are drawn from the
// editor's state: which page is shown, the tool, the selection, the settings a button or a menu
// mark shows. Whoever changes that state says so here, and the chrome is rebuilt at once, so that a
// click later in the same frame finds the new buttons and rows. Saying so needs nothing of the rest
// of the editor.
#pragma once

namespace korvel {

struct Editor;

class ChromeEvents {
public:
    virtual ~ChromeEvents() = default;
    // Something a toolbar button shows or depends on changed: every button is rebuilt.
    virtual void toolbarChanged() = 0;
    // A row or a mark of the open menu may have changed: it is painted again (nothing when no
    // menu is open).
    virtual void openMenuChanged() = 0;
    // Something the page's static panel shows changed (a radio choice of the page): the panel is
    // painted again, through the work a page change does.
    virtual void panelChanged() = 0;
};

// The editor's chrome: rebuilds its toolbar and repaints its open menu.
class EditorChrome final : public ChromeEvents {
public:
    explicit EditorChrome(Editor& ed) : ed_(ed) {}
    EditorChrome(const EditorChrome&) = delete;
    EditorChrome& operator=(const EditorChrome&) = delete;

    void toolbarChanged() override;
    void openMenuChanged() override;
    void panelChanged() override;

private:
    Editor& ed_;
};

}  // namespace korvel
