#pragma once
// The id a screen is known by outside the program: the headless state line,
// the tests and the tools. Chosen once for each screen and kept apart from
// its C++ class, so that renaming a class changes no recording.

class IdentifiedScreen {
public:
    // A plain lowercase word or two, e.g. "title", "level", "result".
    virtual const char* screenId() const = 0;

protected:
    ~IdentifiedScreen() = default;
};
