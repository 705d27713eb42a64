#pragma once

// Something scripts and scenes can hand over to be run later.
class Runnable {
public:
    virtual ~Runnable() = default;
    virtual void run() = 0;
};
