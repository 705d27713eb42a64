#include "app/log/log_pattern.h"

#include <vector>

namespace {

std::vector<std::string> piecesBetweenStars(const std::string& pattern)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (start <= pattern.size()) {
        std::string::size_type star = pattern.find('*', start);
        if (star == std::string::npos) star = pattern.size();
        if (star > start) pieces.push_back(pattern.substr(start, star - start));
        start = star + 1;
    }
    return pieces;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool logPatternMatches(const std::string& pattern, const std::string& name)
{
    const std::vector<std::string> pieces = piecesBetweenStars(pattern);
    if (pieces.empty()) return true;

    const bool anchoredAtStart = pattern.front() != '*';
    const bool anchoredAtEnd = pattern.back() != '*';

    // The leftmost place of each piece leaves the most room for the pieces
    // after it, except for a piece tied to the end of the name: that one is
    // looked for at the end, or "*R" would miss "ERROR" by stopping at its
    // first 'R'.
    std::string::size_type position = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        if (anchoredAtEnd && i + 1 == pieces.size()) {
            if (!endsWith(name, piece)) return false;
            const std::string::size_type start = name.size() - piece.size();
            return start >= position && (!anchoredAtStart || i > 0 || start == 0);
        }
        const std::string::size_type found = name.find(piece, position);
        if (found == std::string::npos) return false;
        if (anchoredAtStart && i == 0 && found != 0) return false;
        position = found + piece.size();
    }
    return true;
}
