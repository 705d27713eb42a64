#pragma once

#include "engine/nodes/KrImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

class KrResourceVault;
class KrSpriteResource;

// A drawable that emits up to MAX_PARTICLES particles, moves and ages them
// in Update and draws each as the first frame of a sprite resource, scaled,
// spun and tinted. Its behaviour comes from a 128-byte parameter file under
// "data/particles/". The emitter sits at the node's origin.
//
// Without the local flag new particles are placed in tree coordinates, so
// moving the node moves where particles appear but not those alive; with it
// particles live in the node's own coordinates and move with it.
class KrParticleSystem : public KrImage {
public:
    static constexpr int MAX_PARTICLES = 500;
    static constexpr std::size_t PARAMETER_FILE_SIZE = 128;
    // The high half of the blend word that asks for normal blending.
    static constexpr std::uint32_t NORMAL_BLEND = 6;

    // Emitter ages with a meaning of their own; a running, finite emitter
    // counts seconds from 0.
    static constexpr float NOT_EMITTING = -2.0f;
    static constexpr float ENDLESS = -1.0f;

    struct Color {
        float red = 0.0f;
        float green = 0.0f;
        float blue = 0.0f;
        float alpha = 0.0f;
    };

    // The parameter file's fields, in file order.
    struct Parameters {
        std::uint32_t blendWord = 0;
        std::int32_t emissionRate = 0;
        float emitterLife = 0.0f;
        float lifeMin = 0.0f;
        float lifeMax = 0.0f;
        float direction = 0.0f;
        float spread = 0.0f;
        bool relative = false;
        float speedMin = 0.0f;
        float speedMax = 0.0f;
        float gravityMin = 0.0f;
        float gravityMax = 0.0f;
        float radialMin = 0.0f;
        float radialMax = 0.0f;
        float tangentialMin = 0.0f;
        float tangentialMax = 0.0f;
        float sizeStart = 0.0f;
        float sizeEnd = 0.0f;
        float sizeVariation = 0.0f;
        float spinStart = 0.0f;
        float spinEnd = 0.0f;
        float spinVariation = 0.0f;
        Color colorStart;
        Color colorEnd;
        float colorVariation = 0.0f;
        float alphaVariation = 0.0f;
    };

    struct Particle {
        float x = 0.0f;
        float y = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        float gravity = 0.0f;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        float spin = 0.0f;
        float spinDelta = 0.0f;
        float size = 0.0f;
        float sizeDelta = 0.0f;
        Color color;
        Color colorDelta;
        float age = 0.0f;
        float life = 0.0f;
    };

    // The node's attributes, then the particle sprite (`resource`, looked up
    // in vault, else in fallback), `localSystem`, and the parameter file
    // "data/particles/" + `fileName`. Absent attributes leave their part as
    // it is.
    virtual void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault,
                             KrResourceVault* fallback);
    // Without a fallback vault.
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;

    // Reads the parameter file at path (a data path). An unreadable, short or
    // malformed file leaves every parameter zero, with an error line, and the
    // system emits nothing. Either way the emitter stops and every particle
    // goes. False when the file was not used.
    bool LoadParameters(const std::string& path);
    // The same from a file's bytes already in memory; name names the file in
    // error lines.
    bool LoadParameters(const std::uint8_t* data, std::size_t size, const std::string& name);

    // Starts emitting; particles alive stay.
    void Start();
    // Ends emission; particles alive go on to the end of their lives.
    void StopEmission() { m_emitterAge = NOT_EMITTING; }
    // Moves and ages the particles by dt seconds, then emits.
    void Update(float dt);

    void Draw(KrPaintInfo* target, const KrRect& clip, int window) override;
    void CalcTransform(int window) override;
    // The one point at the node's composite position: the system draws
    // whenever its origin lies inside the clip rectangle.
    void QueryBoundingBox(KrRect& out, int window) override;
    KrResource* ImageResource() override;

    void SetSpriteResource(KrSpriteResource* sprite) { m_sprite = sprite; }
    KrSpriteResource* GetSpriteResource() const { return m_sprite; }
    void SetLocal(bool local) { m_local = local; }
    bool IsLocal() const { return m_local; }
    bool IsAdditive() const { return m_additive; }
    const Parameters& GetParameters() const { return m_parameters; }
    float EmitterAge() const { return m_emitterAge; }
    int ParticleCount() const { return m_count; }
    const Particle& GetParticle(int index) const { return m_particles[index]; }

    // Restarts the process-wide generator every system draws from. Without
    // a call it is seeded from the clock on first use.
    static void SeedRandom(std::uint32_t seed);

private:
    void Emit(int births);
    // Parameters all zero, emitter stopped, no particles.
    void ResetParameters();

    KrSpriteResource* m_sprite = nullptr;
    Parameters m_parameters;
    bool m_additive = true;
    float m_accumulator = 0.0f;
    float m_emitterAge = NOT_EMITTING;
    KrVector2 m_location{0.0f, 0.0f};
    KrVector2 m_previousLocation{0.0f, 0.0f};
    int m_count = 0;
    Particle m_particles[MAX_PARTICLES];
    bool m_local = false;
};
