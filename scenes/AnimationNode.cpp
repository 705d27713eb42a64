#include "scenes/AnimationNode.h"

AnimationNode::~AnimationNode() = default;
