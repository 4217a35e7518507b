/*
 * Builds the document as one growing string: the constructor adds the XML head, each value or tag
 * becomes a line indented by the current depth, and finish() adds the closing tag. The caller
 * keeps the structure right, with a key before each dictionary value and containers closed in
 * reverse order of opening.
 */
#include "tools/assetgen/plist_writer.h"

#include <cassert>
#include <cmath>
#include <cstdio>

namespace ag {

std::string formatReal(double v) {
    // Such values would print as 0.000000 or -0.000000; returning early avoids a text of "-0".
    if (std::fabs(v) < 5e-7) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    // The decimal point stops the trimming, so 100.000000 becomes "100." and then "100", while
    // 1.500000 becomes "1.5".
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Quotes stay as they are, because the text goes between tags and not into attributes.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

PlistWriter::PlistWriter() {
    out_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
}

void PlistWriter::line(const std::string& text) {
    out_.append(size_t(depth_) * 2, ' ');
    out_ += text;
    out_ += '\n';
}

// The depth changes after the opening tag and before the closing one, so both get the same indent.
void PlistWriter::beginDict() { line("<dict>"), ++depth_; }
void PlistWriter::endDict() { --depth_, line("</dict>"); }
void PlistWriter::beginArray() { line("<array>"), ++depth_; }
void PlistWriter::endArray() { --depth_, line("</array>"); }
void PlistWriter::key(const std::string& k) { line("<key>" + escapeXml(k) + "</key>"); }
void PlistWriter::string(const std::string& v) { line("<string>" + escapeXml(v) + "</string>"); }
void PlistWriter::real(double v) { line("<real>" + formatReal(v) + "</real>"); }
void PlistWriter::integer(long long v) { line("<integer>" + std::to_string(v) + "</integer>"); }
void PlistWriter::boolean(bool v) { line(v ? "<true/>" : "<false/>"); }

std::string PlistWriter::finish() {
    assert(depth_ == 0);
    // Returns a copy and leaves out_ unchanged.
    return out_ + "</plist>\n";
}

}  // namespace ag
