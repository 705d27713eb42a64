#include "engine/nodes/KrParticleSystem.h"

#include "engine/resources/KrAction.h"
#include "engine/KrColorTransform.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/pixels/KrRle.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/KrTransform.h"
#include "engine/tarnsel/XmlValues.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "engine/tarnsel/ErrorLine.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr float PI = 3.14159265358979f;

// The particles' generator: process-wide, seeded on first use unless a
// caller seeded it.
std::uint32_t s_randomState = 0;
bool s_randomSeeded = false;

// A value in [a, b] (either order).
float randomFloat(float a, float b)
{
    if (!s_randomSeeded) {
        s_randomState = platform::monotonicMs();
        s_randomSeeded = true;
    }
    s_randomState = s_randomState * 214013u + 2531011u;
    return a + (b - a) * (static_cast<float>(s_randomState >> 16) / 65535.0f);
}

std::uint32_t readU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

float readF32(const std::uint8_t* p)
{
    const std::uint32_t bits = readU32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Reads the fields of a parameter file in file order.
class FieldReader {
public:
    explicit FieldReader(const std::uint8_t* data) : m_data(data) {}

    std::uint32_t U32()
    {
        const std::uint32_t v = readU32(m_data + m_offset);
        m_offset += 4;
        return v;
    }
    // A float that is not a number or infinite makes the whole file unusable.
    float F32()
    {
        const float v = readF32(m_data + m_offset);
        m_offset += 4;
        if (!std::isfinite(v)) m_finite = false;
        return v;
    }
    bool Flag()
    {
        const bool v = m_data[m_offset] != 0;
        m_offset += 4;
        return v;
    }
    KrParticleSystem::Color Color()
    {
        KrParticleSystem::Color c;
        c.red = F32();
        c.green = F32();
        c.blue = F32();
        c.alpha = F32();
        return c;
    }
    bool AllFinite() const { return m_finite; }

private:
    const std::uint8_t* m_data;
    std::size_t m_offset = 0;
    bool m_finite = true;
};

float unitRange(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}

// Zero for a particle sitting on the centre: it has no direction to be
// pushed in.
KrVector2 unitVector(float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    if (!(length > 0.0f) || !std::isfinite(length)) return {0.0f, 0.0f};
    return {x / length, y / length};
}

// Change per second that brings from to to over life; still for a particle
// without a life to spread the change over.
float changePerSecond(float from, float to, float life)
{
    return life > 0.0f ? (to - from) / life : 0.0f;
}

// Integer point of a coordinate, false for one that is no usable position.
bool toPixel(float v, int& out)
{
    if (!std::isfinite(v) || std::fabs(v) > 1.0e9f) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

void KrParticleSystem::SeedRandom(std::uint32_t seed)
{
    s_randomState = seed;
    s_randomSeeded = true;
}

void KrParticleSystem::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    LoadFromXML(element, vault, nullptr);
}

void KrParticleSystem::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault,
                                   KrResourceVault* fallback)
{
    KrImNode::LoadFromXML(element, vault);
    if (!element) return;
    if (const char* resource = element->Attribute("resource")) {
        m_sprite = vault ? vault->GetSpriteResource(resource) : nullptr;
        if (!m_sprite && fallback) m_sprite = fallback->GetSpriteResource(resource);
        if (!m_sprite)
            tarnsel::printError("KrParticleSystem::LoadFromXML - node <%s>: no sprite resource <%s>",
                                NodeName().c_str(), resource);
    }
    tarnsel::readFlagAttribute(element, "localSystem", m_local);
    if (const char* fileName = element->Attribute("fileName"))
        LoadParameters(std::string("data/particles/") + fileName);
}

bool KrParticleSystem::LoadParameters(const std::string& path)
{
    std::ifstream file(platform::resolveDataPath(path), std::ios::binary);
    if (!file) {
        ResetParameters();
        tarnsel::printError("KrParticleSystem - can't open particle file <%s>", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> data(PARAMETER_FILE_SIZE);
    file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, file.gcount())));
    return LoadParameters(data.data(), data.size(), path);
}

bool KrParticleSystem::LoadParameters(const std::uint8_t* data, std::size_t size, const std::string& name)
{
    ResetParameters();
    if (!data || size < PARAMETER_FILE_SIZE) {
        tarnsel::printError("KrParticleSystem - particle file <%s> has %zu bytes, not %zu", name.c_str(),
                            data ? size : 0, PARAMETER_FILE_SIZE);
        return false;
    }
    FieldReader in(data);
    Parameters p;
    p.blendWord = in.U32();
    p.emissionRate = static_cast<std::int32_t>(in.U32());
    p.emitterLife = in.F32();
    p.lifeMin = in.F32();
    p.lifeMax = in.F32();
    p.direction = in.F32();
    p.spread = in.F32();
    p.relative = in.Flag();
    p.speedMin = in.F32();
    p.speedMax = in.F32();
    p.gravityMin = in.F32();
    p.gravityMax = in.F32();
    p.radialMin = in.F32();
    p.radialMax = in.F32();
    p.tangentialMin = in.F32();
    p.tangentialMax = in.F32();
    p.sizeStart = in.F32();
    p.sizeEnd = in.F32();
    p.sizeVariation = in.F32();
    p.spinStart = in.F32();
    p.spinEnd = in.F32();
    p.spinVariation = in.F32();
    p.colorStart = in.Color();
    p.colorEnd = in.Color();
    p.colorVariation = in.F32();
    p.alphaVariation = in.F32();
    if (!in.AllFinite()) {
        tarnsel::printError("KrParticleSystem - particle file <%s> holds a value that is not a number",
                            name.c_str());
        return false;
    }
    if (p.emissionRate < 0) {
        tarnsel::printError("KrParticleSystem - particle file <%s> has a negative emission rate %d",
                            name.c_str(), static_cast<int>(p.emissionRate));
        return false;
    }
    // A variation beyond 0..1 would carry values past their end of life.
    p.sizeVariation = unitRange(p.sizeVariation);
    p.spinVariation = unitRange(p.spinVariation);
    p.colorVariation = unitRange(p.colorVariation);
    p.alphaVariation = unitRange(p.alphaVariation);
    m_parameters = p;
    m_additive = (p.blendWord >> 16) != NORMAL_BLEND;
    return true;
}

void KrParticleSystem::ResetParameters()
{
    m_parameters = Parameters();
    m_additive = true;
    m_emitterAge = NOT_EMITTING;
    m_location = {0.0f, 0.0f};
    m_previousLocation = {0.0f, 0.0f};
    m_accumulator = 0.0f;
    m_count = 0;
}

void KrParticleSystem::Start()
{
    m_emitterAge = m_parameters.emitterLife == ENDLESS ? ENDLESS : 0.0f;
}

void KrParticleSystem::Update(float dt)
{
    if (!std::isfinite(dt)) return;
    if (m_emitterAge >= 0.0f) {
        m_emitterAge += dt;
        if (m_emitterAge >= m_parameters.emitterLife) m_emitterAge = NOT_EMITTING;
    }

    // Unlocal particles live in tree coordinates: their centre is where the
    // emitter stands in the tree now.
    KrVector2 centre = m_location;
    if (!m_local) {
        centre.x += CompositeXForm(0).x;
        centre.y += CompositeXForm(0).y;
    }
    for (int i = 0; i < m_count;) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = m_particles[--m_count];
            continue;
        }
        const KrVector2 n = unitVector(p.x - centre.x, p.y - centre.y);
        p.vx += dt * (p.radialAccel * n.x - p.tangentialAccel * n.y);
        p.vy += dt * (p.radialAccel * n.y + p.tangentialAccel * n.x);
        p.vy += dt * p.gravity;
        p.x += dt * p.vx;
        p.y += dt * p.vy;
        p.spin += dt * p.spinDelta;
        p.size += dt * p.sizeDelta;
        p.color.red += dt * p.colorDelta.red;
        p.color.green += dt * p.colorDelta.green;
        p.color.blue += dt * p.colorDelta.blue;
        p.color.alpha += dt * p.colorDelta.alpha;
        ++i;
    }

    if (m_emitterAge != NOT_EMITTING) {
        const float n = dt * static_cast<float>(m_parameters.emissionRate) + m_accumulator;
        const float whole = std::trunc(n);
        m_accumulator = n - whole;
        // Births beyond the free slots are dropped, so the count never
        // needs more than an int.
        Emit(static_cast<int>(std::min(whole, static_cast<float>(MAX_PARTICLES))));
    }
    m_previousLocation = m_location;
}

void KrParticleSystem::Emit(int births)
{
    const Parameters& q = m_parameters;
    const KrVector2 e = m_location;
    const KrVector2 prev = m_previousLocation;
    for (int k = 0; k < births && m_count < MAX_PARTICLES; ++k) {
        Particle& p = m_particles[m_count];
        p.age = 0.0f;
        p.life = randomFloat(q.lifeMin, q.lifeMax);

        const float r = randomFloat(0.0f, 1.0f);
        p.x = prev.x + r * (e.x - prev.x);
        p.y = prev.y + r * (e.y - prev.y);
        p.x += randomFloat(-2.0f, 2.0f);
        p.y += randomFloat(-2.0f, 2.0f);
        if (!m_local) {
            p.x += CompositeXForm(0).x;
            p.y += CompositeXForm(0).y;
        }

        float angle = randomFloat(0.0f, q.spread) + q.direction - PI / 2.0f - q.spread / 2.0f;
        if (q.relative) angle += std::atan2(prev.y - e.y, prev.x - e.x) + PI / 2.0f;
        const float speed = randomFloat(q.speedMin, q.speedMax);
        p.vx = std::cos(angle) * speed;
        p.vy = std::sin(angle) * speed;

        p.gravity = randomFloat(q.gravityMin, q.gravityMax);
        p.radialAccel = randomFloat(q.radialMin, q.radialMax);
        p.tangentialAccel = randomFloat(q.tangentialMin, q.tangentialMax);

        p.size = randomFloat(q.sizeStart, q.sizeStart + (q.sizeEnd - q.sizeStart) * q.sizeVariation);
        p.sizeDelta = changePerSecond(p.size, q.sizeEnd, p.life);
        p.spin = randomFloat(q.spinStart, q.spinStart + (q.spinEnd - q.spinStart) * q.spinVariation);
        p.spinDelta = changePerSecond(p.spin, q.spinEnd, p.life);

        const auto channel = [&](float start, float end, float variation, float& value, float& delta) {
            value = randomFloat(start, start + (end - start) * variation);
            delta = changePerSecond(value, end, p.life);
        };
        channel(q.colorStart.red, q.colorEnd.red, q.colorVariation, p.color.red, p.colorDelta.red);
        channel(q.colorStart.green, q.colorEnd.green, q.colorVariation, p.color.green, p.colorDelta.green);
        channel(q.colorStart.blue, q.colorEnd.blue, q.colorVariation, p.color.blue, p.colorDelta.blue);
        channel(q.colorStart.alpha, q.colorEnd.alpha, q.alphaVariation, p.color.alpha, p.colorDelta.alpha);
        ++m_count;
    }
}

void KrParticleSystem::Draw(KrPaintInfo* target, const KrRect& clip, int window)
{
    if (!m_sprite || m_sprite->Actions().empty()) return;
    KrRle* frame = m_sprite->Actions().front()->GetFrame(0);
    if (!frame) return;
    const KrColorTransform& screenColor = CompositeCForm(0);
    for (int i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        KrColorTransform color;
        color.SetAdditive(m_additive);
        color.SetFromFloats(p.color.red * 255.0f, 0.0f, p.color.green * 255.0f, 0.0f, p.color.blue * 255.0f,
                            0.0f, p.color.alpha * 255.0f);
        color.Composite(screenColor);

        KrTransform transform;
        transform.x = p.x;
        transform.y = p.y;
        transform.scaleX = p.size;
        transform.scaleY = p.size;
        transform.SetRotZ(p.spin * p.age);
        if (m_local) transform.Composite(CompositeXForm(window));
        frame->Draw(target, transform, color, clip);
    }
}

void KrParticleSystem::CalcTransform(int window)
{
    KrImNode::CalcTransform(window);
    if (window < 0 || window >= KR_MAX_WINDOWS) return;
    KrRect bounds;
    QueryBoundingBox(bounds, window);
    SetBounds(window, bounds);
}

void KrParticleSystem::QueryBoundingBox(KrRect& out, int window)
{
    out.SetEmpty();
    int x = 0;
    int y = 0;
    if (!toPixel(CompositeXForm(window).x, x) || !toPixel(CompositeXForm(window).y, y)) return;
    out.xmin = out.xmax = x;
    out.ymin = out.ymax = y;
}

KrResource* KrParticleSystem::ImageResource()
{
    return m_sprite;
}
