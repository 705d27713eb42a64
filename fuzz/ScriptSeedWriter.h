#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class ScriptApiCalls;
struct ScriptCall;

// Writes the bytes that ScriptCallDecoder reads back as the calls given
// here, for seeds that look like the scripts games run. It follows the class
// each pool slot will hold as the decoder sees it (V[1] the game, V[2] the
// scene manager), assuming that every call succeeds.
//
//   ScriptSeedWriter seed(calls, names, handlers);
//   seed.method(2, "createGameScene", {ScriptSeedWriter::value("Lake")}, 3);
//   seed.method(3, "getRoot", {}, 4).frames(10);
//   std::string bytes = seed.bytes();
class ScriptSeedWriter {
public:
    // An argument: a pool slot, or a literal of the decoder's tables (a
    // number as the decoder writes it, a name, true or false).
    struct Argument {
        int slot;
        std::string literal;
    };
    static Argument slot(int index) { return {index, {}}; }
    static Argument value(const std::string& literal) { return {0, literal}; }

    ScriptSeedWriter(const ScriptApiCalls& calls, const std::vector<std::string>& names,
                     const std::vector<std::string>& handlers);

    // result: the slot an object result goes to (0: none); resultClass: the
    // class it holds there when it is more derived than the declared one.
    ScriptSeedWriter& method(int receiver, const std::string& name,
                             const std::vector<Argument>& arguments, int result = 0,
                             const std::string& resultClass = std::string());
    ScriptSeedWriter& construct(const std::string& className,
                                const std::vector<Argument>& arguments, int result);
    ScriptSeedWriter& function(const std::string& name, const std::vector<Argument>& arguments,
                               int result = 0, const std::string& resultClass = std::string());
    // count frames of 0.04 s.
    ScriptSeedWriter& frames(int count);
    ScriptSeedWriter& key(int symbol);
    // A click at the decoder's point of that index.
    ScriptSeedWriter& click(int point);
    ScriptSeedWriter& collect();
    ScriptSeedWriter& drop(int index);
    ScriptSeedWriter& cutScene(int index);
    // The Lua function of that name, keeping its argument in argumentSlot,
    // whose body is the next statements written (one to four). They are
    // decoded with the pool as it is when the function is defined.
    ScriptSeedWriter& handler(const std::string& name, int argumentSlot, int statements);

    const std::string& bytes() const { return m_bytes; }

private:
    void put(std::size_t value) { m_bytes += static_cast<char>(static_cast<std::uint8_t>(value)); }
    void harness(int op) { put(0xC0 + op); }
    std::size_t indexOf(const std::vector<std::string>& table, const std::string& literal) const;
    const ScriptCall* pick(const std::vector<const ScriptCall*>& candidates,
                           const std::vector<Argument>& arguments) const;
    void putArguments(const ScriptCall& call, const std::vector<Argument>& arguments);
    void putResult(const ScriptCall& call, int result, const std::string& resultClass);

    const ScriptApiCalls& m_calls;
    const std::vector<std::string>& m_names;
    const std::vector<std::string>& m_handlers;
    std::vector<std::string> m_numbers;
    std::vector<std::string> m_integers;
    std::vector<std::string> m_slots;
    std::string m_bytes;
};

}  // namespace fuzz
