#include "fuzz/ScriptSeedWriter.h"

#include "fuzz/ScriptApiCalls.h"
#include "fuzz/ScriptCallDecoder.h"

#include <algorithm>
#include <stdexcept>

namespace fuzz {

namespace {

std::vector<const ScriptCall*> pointers(const std::vector<ScriptCall>& calls)
{
    std::vector<const ScriptCall*> out;
    for (const ScriptCall& call : calls) out.push_back(&call);
    return out;
}

}  // namespace

ScriptSeedWriter::ScriptSeedWriter(const ScriptApiCalls& calls,
                                   const std::vector<std::string>& names,
                                   const std::vector<std::string>& handlers)
    : m_calls(calls),
      m_names(names),
      m_handlers(handlers),
      m_numbers(ScriptCallDecoder::numberLiterals(calls)),
      m_integers(ScriptCallDecoder::integerLiterals(calls)),
      m_slots(ScriptCallDecoder::kSlots + 1)
{
    m_slots[1] = "Game";
    m_slots[2] = "SceneManager";
}

std::size_t ScriptSeedWriter::indexOf(const std::vector<std::string>& table,
                                      const std::string& literal) const
{
    const auto found = std::find(table.begin(), table.end(), literal);
    if (found == table.end())
        throw std::invalid_argument("no literal <" + literal + "> for a seed");
    return static_cast<std::size_t>(found - table.begin());
}

// The first candidate whose parameters take the arguments: slots for
// objects, literals for the rest.
const ScriptCall* ScriptSeedWriter::pick(const std::vector<const ScriptCall*>& candidates,
                                         const std::vector<Argument>& arguments) const
{
    for (const ScriptCall* call : candidates) {
        if (call->params.size() != arguments.size()) continue;
        bool fits = true;
        for (std::size_t i = 0; i < arguments.size() && fits; ++i) {
            const bool object = arguments[i].slot != 0 || arguments[i].literal == "nil";
            fits = call->params[i].kind == ScriptParam::Any ||
                   (call->params[i].kind == ScriptParam::Object) == object;
        }
        if (fits) return call;
    }
    throw std::invalid_argument(
        "no call " + (candidates.empty() ? std::string("of that name") : candidates[0]->name) +
        " with " + std::to_string(arguments.size()) + " such arguments for a seed");
}

void ScriptSeedWriter::putArguments(const ScriptCall& call, const std::vector<Argument>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const ScriptParam& param = call.params[i];
        const Argument& argument = arguments[i];
        if (param.kind == ScriptParam::Object) {
            if (argument.slot == 0) {
                put(0xF8);
                continue;
            }
            std::vector<int> fitting;
            for (int slot = 1; slot <= ScriptCallDecoder::kSlots; ++slot)
                if (m_calls.isA(m_slots[slot], param.className)) fitting.push_back(slot);
            const auto found = std::find(fitting.begin(), fitting.end(), argument.slot);
            // A slot of another class: the decoder's "any slot" bytes.
            put(found == fitting.end() ? 0xF0 + argument.slot - 1 : found - fitting.begin());
        } else if (param.kind == ScriptParam::Integer) {
            put(indexOf(m_integers, argument.literal));
        } else if (param.kind == ScriptParam::Number) {
            put(indexOf(m_numbers, argument.literal));
        } else if (param.kind == ScriptParam::String) {
            const std::size_t index = indexOf(m_names, argument.literal);
            put(index & 0xFF);
            put(index >> 8);
        } else if (param.kind == ScriptParam::Boolean) {
            put(argument.literal == "true" ? 1 : 0);
        } else {
            put(argument.slot ? argument.slot - 1 : 0xF8);
        }
    }
}

void ScriptSeedWriter::putResult(const ScriptCall& call, int result, const std::string& resultClass)
{
    if (call.kind != ScriptCall::Constructor && call.resultClass.empty()) return;
    put(result - 1);
    m_slots[result] = !resultClass.empty()                   ? resultClass
                      : call.kind == ScriptCall::Constructor ? call.owner
                                                             : call.resultClass;
}

ScriptSeedWriter& ScriptSeedWriter::method(int receiver, const std::string& name,
                                           const std::vector<Argument>& arguments, int result,
                                           const std::string& resultClass)
{
    const std::vector<const ScriptCall*>& methods = m_calls.methodsOf(m_slots[receiver]);
    std::vector<const ScriptCall*> named;
    for (const ScriptCall* call : methods)
        if (call->name == name) named.push_back(call);
    if (named.empty())
        throw std::invalid_argument("no method " + name + " on " + m_slots[receiver] +
                                    " for a seed");
    const ScriptCall* call = pick(named, arguments);
    put(receiver - 1);
    put(std::find(methods.begin(), methods.end(), call) - methods.begin());
    putArguments(*call, arguments);
    putResult(*call, result, resultClass);
    return *this;
}

ScriptSeedWriter& ScriptSeedWriter::construct(const std::string& className,
                                              const std::vector<Argument>& arguments, int result)
{
    const std::vector<const ScriptCall*> all = pointers(m_calls.constructors());
    std::vector<const ScriptCall*> named;
    for (const ScriptCall* call : all)
        if (call->owner == className) named.push_back(call);
    const ScriptCall* call = pick(named, arguments);
    put(0x80);
    put(std::find(all.begin(), all.end(), call) - all.begin());
    putArguments(*call, arguments);
    putResult(*call, result, {});
    return *this;
}

ScriptSeedWriter& ScriptSeedWriter::function(const std::string& name,
                                             const std::vector<Argument>& arguments, int result,
                                             const std::string& resultClass)
{
    const std::vector<const ScriptCall*> all = pointers(m_calls.functions());
    std::vector<const ScriptCall*> named;
    for (const ScriptCall* call : all)
        if (call->name == name) named.push_back(call);
    const ScriptCall* call = pick(named, arguments);
    put(0xA0);
    put(std::find(all.begin(), all.end(), call) - all.begin());
    putArguments(*call, arguments);
    putResult(*call, result, resultClass);
    return *this;
}

ScriptSeedWriter& ScriptSeedWriter::frames(int count)
{
    harness(ScriptCallDecoder::FrameBurst);
    put(count - 1);
    return *this;
}

ScriptSeedWriter& ScriptSeedWriter::key(int symbol)
{
    const std::vector<int>& keys = ScriptCallDecoder::keys();
    const auto found = std::find(keys.begin(), keys.end(), symbol);
    if (found == keys.end())
        throw std::invalid_argument("no key " + std::to_string(symbol) + " for a seed");
    harness(ScriptCallDecoder::KeyPress);
    put(found - keys.begin());
    return *this;
}

ScriptSeedWriter& ScriptSeedWriter::click(int point)
{
    harness(ScriptCallDecoder::Click);
    put(point);
    return *this;
}

ScriptSeedWriter& ScriptSeedWriter::collect()
{
    harness(ScriptCallDecoder::Collect);
    return *this;
}

ScriptSeedWriter& ScriptSeedWriter::drop(int index)
{
    harness(ScriptCallDecoder::Drop);
    put(index - 1);
    m_slots[index].clear();
    return *this;
}

ScriptSeedWriter& ScriptSeedWriter::cutScene(int index)
{
    harness(ScriptCallDecoder::CutScene);
    put(index - 1);
    m_slots[index] = "CutScene";
    return *this;
}

ScriptSeedWriter& ScriptSeedWriter::handler(const std::string& name, int argumentSlot,
                                            int statements)
{
    harness(ScriptCallDecoder::Define);
    put(indexOf(m_handlers, name));
    put(argumentSlot - 1);
    put(statements - 1);
    return *this;
}

}  // namespace fuzz
