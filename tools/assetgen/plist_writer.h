#pragma once
// Writes XML property lists (.plist) by hand, element by element, with
// numbers in a fixed format so the bytes never vary.

#include <string>

namespace ag {

class PlistWriter {
public:
    PlistWriter();

    void beginDict();
    void endDict();
    void beginArray();
    void endArray();
    void key(const std::string& k);
    void string(const std::string& v);
    void real(double v);
    void integer(long long v);
    void boolean(bool v);

    // key + value shorthands inside a dictionary.
    void entry(const std::string& k, const std::string& v) { key(k), string(v); }
    void entryReal(const std::string& k, double v) { key(k), real(v); }
    void entryInteger(const std::string& k, long long v) { key(k), integer(v); }
    void entryBool(const std::string& k, bool v) { key(k), boolean(v); }

    // The document; every dict and array must be closed.
    std::string finish();

private:
    void line(const std::string& text);
    std::string out_;
    int depth_ = 0;
};

// "%g"-like text of a real without locale effects: at most 6 decimals, trailing zeros cut.
std::string formatReal(double v);
std::string escapeXml(const std::string& text);

}  // namespace ag
