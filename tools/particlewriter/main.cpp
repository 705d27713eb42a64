// particlepack: turns the readable source of a particle effect into the
// 128-byte parameter file the game reads from "data/particles/".
//
//   particlepack SOURCE OUTPUT
//
// The source is text, one "key = value" per line; "#" starts a comment and
// blank lines are skipped. Every key is optional (an absent one keeps the
// value of a new parameter set: no emission, particles of size 1 living 1 s,
// white, nothing moving) and may be given once. Numbers are decimal, with a
// "." as the decimal point. Angles are in degrees; direction 0 points
// straight up, 90 to the right.
//
//   blend          = additive | normal       how particles mix with what lies below
//   rate           = N                       particles born per second (whole number)
//   emitterLife    = SECONDS | endless       how long the emitter gives birth
//   life           = MIN MAX                 seconds a particle lives
//   direction      = DEGREES                 middle of the direction of birth
//   spread         = DEGREES                 width of the fan around it (0 .. 360)
//   relative       = yes | no                direction follows the emitter's motion
//   speed          = MIN MAX                 pixels per second at birth
//   gravity        = MIN MAX                 downward acceleration
//   radial         = MIN MAX                 acceleration away from the emitter
//   tangential     = MIN MAX                 acceleration round the emitter
//   size           = BIRTH DEATH             scale of the particle sprite
//   sizeVariation  = 0 .. 1                  share of the change a particle may skip
//   spin           = BIRTH DEATH             degrees per second
//   spinVariation  = 0 .. 1
//   colorStart     = RED GREEN BLUE ALPHA    each 0 .. 1
//   colorEnd       = RED GREEN BLUE ALPHA
//   colorVariation = 0 .. 1
//   alphaVariation = 0 .. 1
//
// The output is written beside its final name and renamed into place, so a
// running game or an interrupted build never sees half a file. On an error
// nothing is written and the exit status is 1.
#include "platform/AtomicFile.h"
#include "tools/particlewriter/ParticleSource.h"
#include "tools/particlewriter/ParticleWriter.h"

#include <cstdio>
#include <string>


int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: particlepack SOURCE OUTPUT\n");
        return 1;
    }
    const std::string output = argv[2];

    particlewriter::ParticleParameters parameters;
    std::string error;
    if (!particlewriter::ReadParticleSource(argv[1], parameters, error)) {
        std::fprintf(stderr, "particlepack: %s\n", error.c_str());
        return 1;
    }

    if (!platform::writeFileAtomically(output, particlewriter::Encode(parameters), &error)) {
        std::fprintf(stderr, "particlepack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
