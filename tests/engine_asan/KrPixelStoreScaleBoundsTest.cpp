// Scaled software draws of pixel stores, checked by the engine built with
// AddressSanitizer: whatever the store's size, the scale and the filter, no
// read leaves the store and no write leaves the target.

#include "engine/KrColorTransform.h"
#include "engine/KrTransform.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/pixels/KrPixelStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(KrPixelStoreScaleBoundsTest, EveryFilterStaysInsideStoreAndTarget)
{
    constexpr int kTarget = 8;
    struct Size {
        int width, height;
    };
    for (const Size& size : {Size{1, 1}, Size{1, 5}, Size{5, 1}, Size{3, 3}}) {
        for (float scale : {0.01f, 0.2f, 0.5f, 0.7f, 1.7f, 3.0f, 20.0f, -1.0f, -0.5f, 0.0f}) {
            for (int quality : {KrPixelStore::NEAREST, KrPixelStore::BILINEAR, KrPixelStore::SMOOTH}) {
                for (float position : {0.0f, -2.0f, 6.0f}) {
                    KrPixelStore store;
                    ASSERT_TRUE(store.Create(size.width, size.height, true, 0));
                    for (std::uint64_t i = 0; i < store.PixelCount(); ++i)
                        store.WritePixels()[i] = KrRGBA(50, 100, 150, 255);
                    std::vector<KrRGBA> pixels(kTarget * kTarget, KrRGBA(0, 0, 0, 0));
                    std::unique_ptr<KrPaintInfo> target = KrPaintInfo::FromPixels(kTarget, kTarget, pixels.data());
                    ASSERT_NE(target, nullptr);
                    KrTransform t;
                    t.x = position;
                    t.y = position;
                    t.scaleX = scale;
                    t.scaleY = scale;
                    store.Draw(t, target.get(), KrColorTransform(), KrRect(0, 0, kTarget - 1, kTarget - 1), quality);

                    // A store of one colour gives that colour wherever it is
                    // drawn, less the steps bilinear loses by shifting each
                    // weighted product down on its own.
                    const KrRect bounds = store.Bounds(t);
                    for (int y = 0; y < kTarget; ++y) {
                        for (int x = 0; x < kTarget; ++x) {
                            const KrRGBA& p = pixels[static_cast<std::size_t>(y * kTarget + x)];
                            if (bounds.Contains(x, y)) {
                                EXPECT_NEAR(p.blue, 150, 5) << size.width << "x" << size.height << " scale " << scale
                                                       << " quality " << quality << " at " << x << ", " << y;
                            } else {
                                EXPECT_EQ(p.alpha, 0) << size.width << "x" << size.height << " scale " << scale
                                                      << " quality " << quality << " outside, at " << x << ", " << y;
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
