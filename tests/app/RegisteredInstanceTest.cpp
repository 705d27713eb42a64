#include "app/RegisteredInstance.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Service : public RegisteredInstance<Service> {
public:
    static Service* getInstance() { return registered(); }
};

// An owner that replaces its object makes the new one before it deletes the
// old one: the old one's going must not unregister its successor, and once
// the object reached is deleted nothing is reached.
TEST(RegisteredInstanceTest, GetInstanceReachesTheNewestObjectWhileItLives)
{
    EXPECT_EQ(Service::getInstance(), nullptr);
    auto first = std::make_unique<Service>();
    EXPECT_EQ(Service::getInstance(), first.get());

    auto second = std::make_unique<Service>();
    EXPECT_EQ(Service::getInstance(), second.get());
    first.reset();
    EXPECT_EQ(Service::getInstance(), second.get());

    auto third = std::make_unique<Service>();
    third.reset();
    EXPECT_EQ(Service::getInstance(), nullptr);
    second.reset();
    EXPECT_EQ(Service::getInstance(), nullptr);
}

}  // namespace
