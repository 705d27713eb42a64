#pragma once

#include "engine/tarnsel/Lifeline.h"

// Something scripts and scenes can hand over to be run later.
class Runnable : public tarnsel::Lifeline {
public:
    virtual ~Runnable() = default;
    virtual void run() = 0;
};
