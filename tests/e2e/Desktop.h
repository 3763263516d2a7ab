// A screen of its own for a test (an Xvfb server) and the operator's hands on it (xdotool):
// find a window by its caption, give it the keyboard, press keys, type, click.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// A window's place on the screen, without the window manager's frame.
struct TWindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Intersects(const TWindowRect& other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
};

class TDesktop {
public:
    // Starts the X server and points DISPLAY at it; Ready() tells whether that worked.
    TDesktop();
    ~TDesktop();
    TDesktop(const TDesktop&) = delete;
    TDesktop& operator=(const TDesktop&) = delete;

    bool Ready() const { return !display.empty(); }
    // Why the desktop is missing: a program not installed, or a server that did not start.
    const std::string& Problem() const { return problem; }

    // Starts openbox, as an operator's desktop has a window manager placing and framing
    // the windows; false when it is not installed or did not take over the screen.
    bool StartWindowManager();
    // The screen's width and height.
    TWindowRect Screen() const;

    // The first shown window whose caption matches the pattern; empty at the deadline.
    std::string WaitForWindow(const std::string& captionPattern,
                              std::chrono::milliseconds deadline = std::chrono::seconds(60)) const;
    bool WindowShown(const std::string& captionPattern) const;
    // The captions of every window shown, message boxes included.
    std::vector<std::string> ShownCaptions() const;
    // Gives the window the keyboard, as a click on its title would.
    bool Focus(const std::string& window) const;
    bool Keys(const std::string& window, const std::vector<std::string>& keys) const;
    bool Type(const std::string& window, const std::string& text) const;
    // A click at a point of the window, counted from its top left corner; button 3 is the right one.
    bool Click(const std::string& window, int x, int y, int button = 1) const;
    TWindowRect Geometry(const std::string& window) const;

private:
    bool Xdotool(const std::vector<std::string>& arguments) const;

    pid_t server = -1;
    pid_t windowManager = -1;
    std::string display;
    std::string problem;
};
