#include "ui/MessageFit.h"

#include <algorithm>

#include "base/PathNames.h"

namespace korvel {

namespace {

const std::string kDots = "...";

// A part of the message: plain text, or a path shown from its `from`-th character on.
struct Part {
    std::string text;
    bool path = false;
    size_t from = 0;

    std::string shown() const { return from == 0 ? text : kDots + text.substr(from); }

    // The separator before the path's last name (a separator ending the path does not count).
    size_t lastSeparator() const {
        size_t end = text.size();
        while (end > 0 && isPathSeparator(text[end - 1])) --end;
        for (size_t i = end; i-- > 0;)
            if (isPathSeparator(text[i])) return i;
        return std::string::npos;
    }

    // Drops the leading folders up to the next separator that leaves the path shown shorter;
    // false when only its last name is left.
    bool dropFolder() {
        if (!path) return false;
        const size_t last = lastSeparator();
        if (last == std::string::npos) return false;
        const size_t now = shown().size();
        for (size_t k = from + 1; k <= last; ++k)
            if (isPathSeparator(text[k]) && kDots.size() + text.size() - k < now) {
                from = k;
                return true;
            }
        return false;
    }
};

std::string joined(const std::vector<Part>& parts) {
    std::string s;
    for (const Part& p : parts) s += p.shown();
    return s;
}

// The text split around the first place each path stands in it.
std::vector<Part> partsOf(const std::string& text, const std::vector<std::string>& paths) {
    std::vector<Part> parts{{text}};
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].path) continue;
            const size_t at = parts[i].text.find(path);
            if (at == std::string::npos) continue;
            const std::string plain = parts[i].text;
            parts[i] = {plain.substr(0, at)};
            parts.insert(parts.begin() + std::ptrdiff_t(i) + 1,
                         {Part{path, true}, Part{plain.substr(at + path.size())}});
            break;
        }
    }
    return parts;
}

}  // namespace

std::string fitMessage(const std::string& text, const std::vector<std::string>& paths, int32_t room,
                       const TextWidth& width) {
    if (width(text) <= room) return text;
    std::vector<Part> parts = partsOf(text, paths);
    std::string s = joined(parts);
    while (width(s) > room) {
        // The path shown longest gives up a folder; the others keep theirs as long as they can.
        std::vector<Part*> order;
        for (Part& p : parts)
            if (p.path) order.push_back(&p);
        std::stable_sort(order.begin(), order.end(), [](const Part* a, const Part* b) {
            return a->shown().size() > b->shown().size();
        });
        bool dropped = false;
        for (Part* p : order)
            if (p->dropFolder()) {
                dropped = true;
                break;
            }
        if (!dropped) break;
        s = joined(parts);
    }
    if (width(s) <= room) return s;
    if (width(kDots) > room) return "";
    // The longest beginning that fits with the dots after it; widths grow with the length.
    size_t lo = 0, hi = s.size();
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (width(s.substr(0, mid) + kDots) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return s.substr(0, lo) + kDots;
}

std::vector<std::string> pathArguments(const std::vector<std::string>& args) {
    std::vector<std::string> paths;
    for (const std::string& a : args)
        if (std::any_of(a.begin(), a.end(), isPathSeparator)) paths.push_back(a);
    return paths;
}

}  // namespace korvel
