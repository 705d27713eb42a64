#include "fuzz/ScriptCallDecoder.h"

#include "fuzz/ScriptApiCalls.h"

#include <cstdio>
#include <set>

namespace fuzz {

namespace {

// Values that tell: bounds, fractions where whole numbers are meant, numbers
// beyond 32 bits, and those that are no numbers at all.
const char* const kNumbers[] = {"0",    "1",    "-1",    "0.5",   "-0.5", "2",     "3",
                                "10",   "100",  "255",   "256",   "300",  "400",   "600",
                                "800",  "1e6",  "1e30",  "-1e30", "1.5",  "0.001", "2^31",
                                "2^32", "2^40", "-2^31", "0/0",   "1/0",  "-1/0"};
const char* const kIntegers[] = {"0",      "1",     "-1",   "2",   "3",    "4",     "5",
                                 "6",      "7",     "8",    "9",   "10",   "16",    "31",
                                 "32",     "100",   "255",  "256", "1000", "65535", "65536",
                                 "2^31-1", "-2^31", "2^40", "1.5", "-0.5"};
const char* const kFrameSeconds[] = {"0.02", "0.04", "0.1", "0.25", "0.5", "1", "2.5", "10"};
// The keys scripts give buttons, the keys the demo's buttons answer, and a
// few others.
const std::vector<int> kKeys = {9,   13,  27,  32,  48,  49,  50,  51,  52,  53,  54,
                                55,  56,  57,  282, 291, 109, 112, 8,   127, 273, 274,
                                275, 276, 283, 284, 290, 97,  120, 303, 304, 306};
// The middles of the demo's buttons, its boat, the corners and a few more.
const int kPoints[][2] = {{95, 560},  {265, 560}, {485, 560}, {705, 560}, {705, 36},  {400, 300},
                          {0, 0},     {799, 599}, {250, 478}, {560, 400}, {100, 100}, {300, 200},
                          {600, 450}, {20, 16},   {150, 300}, {700, 300}};

template <class T, std::size_t N>
constexpr std::size_t count(const T (&)[N])
{
    return N;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c > 126) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03u", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Runs on when the statement fails: the pool keeps what it had.
std::string guarded(const std::string& statement)
{
    return "pcall(function() " + statement + " end)";
}

}  // namespace

ScriptCallDecoder::ScriptCallDecoder(const std::uint8_t* data, std::size_t size,
                                     const ScriptApiCalls& calls,
                                     const std::vector<std::string>& names,
                                     const std::vector<std::string>& handlers)
    : m_data(data),
      m_size(size),
      m_calls(calls),
      m_names(names),
      m_handlers(handlers)
{
    m_numbers = numberLiterals(calls);
    m_integers = integerLiterals(calls);
}

std::vector<std::string> ScriptCallDecoder::numberLiterals(const ScriptApiCalls& calls)
{
    std::vector<std::string> literals(std::begin(kNumbers), std::end(kNumbers));
    for (double constant : std::set<double>(calls.constants().begin(), calls.constants().end()))
        literals.push_back(number(constant));
    return literals;
}

std::vector<std::string> ScriptCallDecoder::integerLiterals(const ScriptApiCalls& calls)
{
    std::vector<std::string> literals(std::begin(kIntegers), std::end(kIntegers));
    for (double constant : std::set<double>(calls.constants().begin(), calls.constants().end()))
        literals.push_back(number(constant));
    return literals;
}

const std::vector<int>& ScriptCallDecoder::keys()
{
    return kKeys;
}

std::uint8_t ScriptCallDecoder::byte()
{
    return m_at < m_size ? m_data[m_at++] : 0;
}

std::string ScriptCallDecoder::next(const SlotClass& slotClass)
{
    const std::uint8_t op = byte();
    if (op < 0x80) {
        const int receiver = op % kSlots + 1;
        const std::vector<const ScriptCall*>& methods = m_calls.methodsOf(slotClass(receiver));
        const std::uint8_t pick = byte();
        if (methods.empty()) return std::string();
        return call(*methods[pick % methods.size()], "V[" + std::to_string(receiver) + "]",
                    slotClass);
    }
    if (op < 0xA0) {
        const std::vector<ScriptCall>& constructors = m_calls.constructors();
        const std::uint8_t pick = byte();
        return constructors.empty() ? std::string()
                                    : call(constructors[pick % constructors.size()], {}, slotClass);
    }
    if (op < 0xC0) {
        const std::vector<ScriptCall>& functions = m_calls.functions();
        const std::uint8_t pick = byte();
        return functions.empty() ? std::string()
                                 : call(functions[pick % functions.size()], {}, slotClass);
    }
    return harness(static_cast<std::uint8_t>(op - 0xC0), slotClass);
}

std::string ScriptCallDecoder::call(const ScriptCall& call, const std::string& receiver,
                                    const SlotClass& slotClass)
{
    std::string text;
    if (call.kind == ScriptCall::Method)
        text = receiver + ":" + call.name;
    else if (call.kind == ScriptCall::Constructor)
        text = call.owner;
    else
        text = call.name;
    text += "(";
    for (std::size_t i = 0; i < call.params.size(); ++i)
        text += (i ? ", " : "") + argument(call.params[i], slotClass);
    text += ")";
    if (call.kind == ScriptCall::Constructor || !call.resultClass.empty())
        text = slot() + " = " + text;
    return text;
}

std::string ScriptCallDecoder::argument(const ScriptParam& param, const SlotClass& slotClass)
{
    const std::uint8_t pick = byte();
    switch (param.kind) {
    case ScriptParam::Object: {
        if (pick >= 0xF8) return "nil";
        if (pick >= 0xF0) return "V[" + std::to_string(pick % kSlots + 1) + "]";
        std::vector<int> fitting;
        for (int slot = 1; slot <= kSlots; ++slot)
            if (m_calls.isA(slotClass(slot), param.className)) fitting.push_back(slot);
        if (!fitting.empty()) return "V[" + std::to_string(fitting[pick % fitting.size()]) + "]";
        // A new object where its class can be made without arguments.
        for (const ScriptCall& constructor : m_calls.constructors())
            if (constructor.owner == param.className && constructor.params.empty())
                return param.className + "()";
        return "nil";
    }
    case ScriptParam::Integer:
        return m_integers[pick % m_integers.size()];
    case ScriptParam::Number:
        return m_numbers[pick % m_numbers.size()];
    case ScriptParam::String: {
        const std::size_t index = pick | static_cast<std::size_t>(byte()) << 8;
        return m_names.empty() ? "\"\"" : quoted(m_names[index % m_names.size()]);
    }
    case ScriptParam::Boolean:
        return pick & 1 ? "true" : "false";
    case ScriptParam::Any:
        break;
    }
    if (pick < 0x80) return "V[" + std::to_string(pick % kSlots + 1) + "]";
    if (pick < 0xC0) return m_numbers[pick % m_numbers.size()];
    if (pick < 0xF0 && !m_names.empty())
        return quoted(m_names[(pick | static_cast<std::size_t>(byte()) << 8) % m_names.size()]);
    return "nil";
}

std::string ScriptCallDecoder::slot()
{
    return "V[" + std::to_string(byte() % kSlots + 1) + "]";
}

std::string ScriptCallDecoder::point()
{
    const auto& p = kPoints[byte() % count(kPoints)];
    return std::to_string(p[0]) + ", " + std::to_string(p[1]);
}

std::string ScriptCallDecoder::harness(std::uint8_t op, const SlotClass& slotClass)
{
    // Frames and input come between scripts only: a function the game
    // calls gets collections and pool changes, no frame, key or click.
    const int kind = op % HarnessOpCount;
    if (m_inHandler && (kind <= Up || kind == FrameBurst)) {
        byte();
        return std::string();
    }
    switch (kind) {
    case Frame:
        return std::string("harness.frame(") + kFrameSeconds[byte() % count(kFrameSeconds)] + ")";
    case KeyPress: {
        const std::string key = std::to_string(kKeys[byte() % kKeys.size()]);
        return "harness.key(" + key + ", true) harness.key(" + key + ", false)";
    }
    case KeyDown:
        return "harness.key(" + std::to_string(kKeys[byte() % kKeys.size()]) + ", true)";
    case KeyUp:
        return "harness.key(" + std::to_string(kKeys[byte() % kKeys.size()]) + ", false)";
    case Click: {
        const std::string at = point();
        return "harness.move(" + at + ") harness.down(" + at + ") harness.up(" + at + ")";
    }
    case Move:
        return "harness.move(" + point() + ")";
    case Down:
        return "harness.down(" + point() + ")";
    case Up:
        return "harness.up(" + point() + ")";
    case Collect:
        return "collectgarbage()";
    case Drop:
        return slot() + " = nil";
    case Copy: {
        const std::string to = slot();
        return to + " = " + slot();
    }
    case CutScene:
        return slot() + " = harness.cutScene()";
    case FrameBurst:
        return "for i = 1, " + std::to_string(byte() % 32 + 1) + " do harness.frame(0.04) end";
    case Define:
    default:
        return m_inHandler ? std::string() : handler(slotClass);
    }
}

// A Lua function the game calls by name: it keeps its first argument in the
// pool and runs the next one to four statements, each guarded. Calls that
// come back into it while it runs go three deep at most.
std::string ScriptCallDecoder::handler(const SlotClass& slotClass)
{
    const std::string name =
        m_handlers.empty() ? std::string("onEvent1") : m_handlers[byte() % m_handlers.size()];
    const std::string argumentSlot = slot();
    const int statements = byte() % 4 + 1;
    std::string body;
    m_inHandler = true;
    for (int i = 0; i < statements && !done(); ++i) {
        const std::string statement = next(slotClass);
        if (!statement.empty()) body += " " + guarded(statement);
    }
    m_inHandler = false;
    return "function " + name + "(a) if DEPTH > 2 then return end DEPTH = DEPTH + 1 " +
           argumentSlot + " = a" + body + " DEPTH = DEPTH - 1 end";
}

}  // namespace fuzz
