#pragma once

#include <string>

// Receives a node's named events; delay is in seconds, 0 meaning now.
class KrImNodeListener {
public:
    virtual ~KrImNodeListener() = default;
    virtual void onNodeEvent(std::string event, float delay) = 0;
};
