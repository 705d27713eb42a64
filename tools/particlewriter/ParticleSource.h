#pragma once

// Reader of the readable source of a particle parameter file (its format is
// described in tools/particlewriter/main.cpp). Header-only, like the writer,
// so tests of every folder can use it without linking.

#include "platform/TextValues.h"
#include "tools/particlewriter/ParticleWriter.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace particlewriter {

namespace detail {

constexpr float kPi = 3.14159265358979323846f;

inline float radians(float degrees)
{
    return degrees * kPi / 180.0f;
}

// A finite decimal number and nothing else; the C library reads it in the C
// locale, which is the one a tool that never sets its locale runs in.
inline bool parseNumber(const std::string& word, float& value)
{
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(value);
}

// Reads the words of one key; false with the reason in error.
using KeyReader = std::function<bool(const std::vector<std::string>&, ParticleParameters&, std::string&)>;

inline bool readNumbers(const std::vector<std::string>& words, std::size_t count, std::vector<float>& numbers,
                        std::string& error)
{
    if (words.size() != count) {
        error = "takes " + std::to_string(count) + (count == 1 ? " value" : " values") + ", not " +
                std::to_string(words.size());
        return false;
    }
    numbers.clear();
    for (const std::string& word : words) {
        float value = 0.0f;
        if (!parseNumber(word, value)) {
            error = "'" + word + "' is not a number";
            return false;
        }
        numbers.push_back(value);
    }
    return true;
}

// A key of count numbers, each within low .. high, handed to set.
inline KeyReader numbersKey(std::size_t count, std::function<void(ParticleParameters&, const std::vector<float>&)> set,
                            float low = -INFINITY, float high = INFINITY)
{
    return [=](const std::vector<std::string>& words, ParticleParameters& p, std::string& error) {
        std::vector<float> numbers;
        if (!readNumbers(words, count, numbers, error)) return false;
        for (float value : numbers) {
            if (value < low || value > high) {
                std::ostringstream why;
                if (std::isinf(high))
                    why << "values must be at least " << low;
                else
                    why << "values must lie in " << low << " .. " << high;
                error = why.str();
                return false;
            }
        }
        set(p, numbers);
        return true;
    };
}

// A min/max pair whose first value must not exceed the second.
inline KeyReader rangeKey(std::function<void(ParticleParameters&, float, float)> set, float low = -INFINITY)
{
    return [=](const std::vector<std::string>& words, ParticleParameters& p, std::string& error) {
        std::vector<float> numbers;
        if (!readNumbers(words, 2, numbers, error)) return false;
        if (numbers[0] < low || numbers[1] < low) {
            std::ostringstream why;
            why << "values must be at least " << low;
            error = why.str();
            return false;
        }
        if (numbers[0] > numbers[1]) {
            error = "the minimum is larger than the maximum";
            return false;
        }
        set(p, numbers[0], numbers[1]);
        return true;
    };
}

// One of two words, giving a or b.
inline KeyReader choiceKey(const char* a, const char* b, std::function<void(ParticleParameters&, bool)> set)
{
    return [=](const std::vector<std::string>& words, ParticleParameters& p, std::string& error) {
        if (words.size() == 1 && (words[0] == a || words[0] == b)) {
            set(p, words[0] == a);
            return true;
        }
        error = std::string("takes '") + a + "' or '" + b + "'";
        return false;
    };
}

inline Color colorOf(const std::vector<float>& v)
{
    Color c;
    c.red = v[0];
    c.green = v[1];
    c.blue = v[2];
    c.alpha = v[3];
    return c;
}

inline const std::map<std::string, KeyReader>& keyReaders()
{
    using P = ParticleParameters;
    using V = const std::vector<float>&;
    static const std::map<std::string, KeyReader> readers = {
        {"blend", choiceKey("normal", "additive",
                            [](P& p, bool normal) { p.blendWord = normal ? kNormalBlend : kAdditiveBlend; })},
        {"rate", [](const std::vector<std::string>& words, P& p, std::string& error) {
             std::vector<float> n;
             if (!readNumbers(words, 1, n, error)) return false;
             if (n[0] < 0.0f || n[0] > 100000.0f || n[0] != std::floor(n[0])) {
                 error = "takes a whole number of particles per second, 0 .. 100000";
                 return false;
             }
             p.emissionRate = static_cast<std::int32_t>(n[0]);
             return true;
         }},
        {"emitterLife", [](const std::vector<std::string>& words, P& p, std::string& error) {
             if (words.size() == 1 && words[0] == "endless") {
                 p.emitterLife = kEndless;
                 return true;
             }
             std::vector<float> n;
             if (!readNumbers(words, 1, n, error) || !(n[0] > 0.0f)) {
                 error = "takes a number of seconds above 0, or 'endless'";
                 return false;
             }
             p.emitterLife = n[0];
             return true;
         }},
        {"life", rangeKey([](P& p, float a, float b) { p.lifeMin = a; p.lifeMax = b; }, 0.0f)},
        {"direction", numbersKey(1, [](P& p, V v) { p.direction = radians(v[0]); })},
        {"spread", numbersKey(1, [](P& p, V v) { p.spread = radians(v[0]); }, 0.0f, 360.0f)},
        {"relative", choiceKey("yes", "no", [](P& p, bool yes) { p.relative = yes ? 1 : 0; })},
        {"speed", rangeKey([](P& p, float a, float b) { p.speedMin = a; p.speedMax = b; })},
        {"gravity", rangeKey([](P& p, float a, float b) { p.gravityMin = a; p.gravityMax = b; })},
        {"radial", rangeKey([](P& p, float a, float b) { p.radialMin = a; p.radialMax = b; })},
        {"tangential", rangeKey([](P& p, float a, float b) { p.tangentialMin = a; p.tangentialMax = b; })},
        {"size", numbersKey(2, [](P& p, V v) { p.sizeStart = v[0]; p.sizeEnd = v[1]; }, 0.0f)},
        {"sizeVariation", numbersKey(1, [](P& p, V v) { p.sizeVariation = v[0]; }, 0.0f, 1.0f)},
        {"spin", numbersKey(2, [](P& p, V v) { p.spinStart = radians(v[0]); p.spinEnd = radians(v[1]); })},
        {"spinVariation", numbersKey(1, [](P& p, V v) { p.spinVariation = v[0]; }, 0.0f, 1.0f)},
        {"colorStart", numbersKey(4, [](P& p, V v) { p.colorStart = colorOf(v); }, 0.0f, 1.0f)},
        {"colorEnd", numbersKey(4, [](P& p, V v) { p.colorEnd = colorOf(v); }, 0.0f, 1.0f)},
        {"colorVariation", numbersKey(1, [](P& p, V v) { p.colorVariation = v[0]; }, 0.0f, 1.0f)},
        {"alphaVariation", numbersKey(1, [](P& p, V v) { p.alphaVariation = v[0]; }, 0.0f, 1.0f)},
    };
    return readers;
}

}  // namespace detail

// Reads a source into p, whose fields keep their values for keys the source
// does not name. On the first bad line returns false with
// "<name>:<line number>: <why>" in error; p may then hold the lines before it.
inline bool ParseParticleSource(const std::string& source, const std::string& name, ParticleParameters& p,
                                std::string& error)
{
    std::istringstream lines(source);
    std::string line;
    std::set<std::string> seen;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto fail = [&](const std::string& why) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        const std::string text = platform::trimmed(line.substr(0, line.find('#')));
        if (text.empty()) continue;
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) return fail("expected 'key = value'");
        const std::string key = platform::trimmed(text.substr(0, equals));
        const auto reader = detail::keyReaders().find(key);
        if (reader == detail::keyReaders().end()) return fail("unknown key '" + key + "'");
        if (!seen.insert(key).second) return fail("'" + key + "' is given twice");
        std::istringstream valueText(text.substr(equals + 1));
        std::vector<std::string> words;
        for (std::string word; valueText >> word;) words.push_back(word);
        std::string why;
        if (!reader->second(words, p, why)) return fail(key + ": " + why);
    }
    return true;
}

// ParseParticleSource on the contents of the file at path, named by its path.
inline bool ReadParticleSource(const std::string& path, ParticleParameters& p, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseParticleSource(text.str(), path, p, error);
}

}  // namespace particlewriter
