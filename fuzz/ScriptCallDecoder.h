#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

class ScriptApiCalls;
struct ScriptCall;
struct ScriptParam;

// Turns bytes into Lua statements that call the script API, one at a time,
// each well typed against the values the pool V[1] .. V[kSlots] holds when it
// is decoded. Every byte sequence decodes; missing bytes read as 0.
//
// A statement starts with one byte:
//   0x00 .. 0x7F  a method of the object in V[byte % kSlots + 1], picked by
//                 the next byte among the methods its class has;
//   0x80 .. 0x9F  a constructor, picked by the next byte;
//   0xA0 .. 0xBF  a global function, picked by the next byte;
//   0xC0 .. 0xFF  what the harness does between scripts (ScriptStage): a
//                 frame or a burst of frames, a key, mouse events, a
//                 collection, dropping or copying a pool value, the
//                 harness's cut-scene, or the definition of a Lua function
//                 that the game calls by name, whose body is the next
//                 statements.
// Then one byte per parameter (two for a string): an object parameter takes a
// pool value of a fitting class (or, for a few byte values, nil or any pool
// value); numbers, strings and booleans come from tables of telling values.
// An object result goes to the pool slot the last byte names.
class ScriptCallDecoder {
public:
    static constexpr int kSlots = 16;
    // What the harness does, by the statement's first byte less 0xC0, modulo
    // the count.
    enum HarnessOp {
        Frame,
        KeyPress,
        KeyDown,
        KeyUp,
        Click,
        Move,
        Down,
        Up,
        Collect,
        Drop,
        Copy,
        CutScene,
        FrameBurst,
        Define,
        HarnessOpCount
    };
    // The registered class of the object in a slot (1 .. kSlots); empty for
    // none.
    using SlotClass = std::function<std::string(int slot)>;

    // names: the strings to pass; handlers: the names of the Lua functions
    // the game calls, which the input may define.
    ScriptCallDecoder(const std::uint8_t* data, std::size_t size, const ScriptApiCalls& calls,
                      const std::vector<std::string>& names,
                      const std::vector<std::string>& handlers);

    // The literals a number or an integer parameter takes, in the order the
    // parameter's byte picks them.
    static std::vector<std::string> numberLiterals(const ScriptApiCalls& calls);
    static std::vector<std::string> integerLiterals(const ScriptApiCalls& calls);
    // The harness's keys, by the byte that picks them.
    static const std::vector<int>& keys();

    bool done() const { return m_at >= m_size; }
    // The next statement; empty when its bytes decode to nothing (a method
    // on an empty slot).
    std::string next(const SlotClass& slotClass);

private:
    std::uint8_t byte();
    std::string call(const ScriptCall& call, const std::string& receiver,
                     const SlotClass& slotClass);
    std::string argument(const ScriptParam& param, const SlotClass& slotClass);
    std::string harness(std::uint8_t op, const SlotClass& slotClass);
    std::string handler(const SlotClass& slotClass);
    std::string slot();
    std::string point();

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    const ScriptApiCalls& m_calls;
    const std::vector<std::string>& m_names;
    const std::vector<std::string>& m_handlers;
    std::vector<std::string> m_numbers;
    std::vector<std::string> m_integers;
    bool m_inHandler = false;
};

}  // namespace fuzz
