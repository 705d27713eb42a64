#pragma once

#include "app/Game.h"
#include "puzzles/DragWidget.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Mouse gestures of the puzzle tests, through the game's event pump, and
// the demo's puzzles solved with them by sight.
namespace puzzlemouse {

using Points = std::vector<std::pair<int, int>>;

// A left-button press at the first point, the mouse through the others
// with a frame now and then (SDL's queue is short), a release at the last.
inline void drag(testsupport::GameHarness& harness, const Points& points)
{
    harness.moveMouse(points.front().first, points.front().second);
    harness.pressMouse(1, points.front().first, points.front().second);
    harness.step();
    int queued = 0;
    for (const auto& [x, y] : points) {
        harness.moveMouse(x, y);
        if (++queued % 20 == 0) harness.step();
    }
    harness.releaseMouse(1, points.back().first, points.back().second);
    harness.step();
}

// Points every step pixels along the straight line from (x0, y0) to
// (x1, y1), its end included, appended to points.
inline void line(Points& points, int x0, int y0, int x1, int y1, int step = 8)
{
    const int count = std::max(1, static_cast<int>(std::hypot(x1 - x0, y1 - y0)) / step);
    for (int i = 1; i <= count; ++i)
        points.emplace_back(x0 + (x1 - x0) * i / count, y0 + (y1 - y0) * i / count);
}

// A drag round (x, y) at radius r from the angle 0 (pointing right) by
// angle radians, in steps of at most a tenth of a radian.
inline void dragRound(testsupport::GameHarness& harness, int x, int y, int r, double angle)
{
    Points points;
    const int steps = std::max(1, static_cast<int>(std::fabs(angle) * 10.0) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double a = angle * i / steps;
        points.emplace_back(x + static_cast<int>(std::lround(r * std::cos(a))),
                            y + static_cast<int>(std::lround(r * std::sin(a))));
    }
    drag(harness, points);
}

inline void click(testsupport::GameHarness& harness, int button, int x, int y)
{
    harness.moveMouse(x, y);
    harness.pressMouse(button, x, y);
    harness.releaseMouse(button, x, y);
    harness.step();
}

// How a player sees and solves each of the demo's puzzles: by what the
// window shows, with the gestures above.
using testsupport::GameHarness;
using testsupport::GamePicture;
using testsupport::Rgb;

constexpr double kPi = 3.14159265358979;

// The colour in which the puzzles mark where things go: the lantern's
// outline and the boat's berth.
constexpr Rgb kMarkColour{176, 224, 255};
// The frame round the picture that the tiles must match, and its width.
constexpr Rgb kFrameColour{196, 160, 90};
constexpr int kFrameWidth = 4;
// The compass needle's north and south halves.
constexpr Rgb kNeedleColour{200, 40, 30};
constexpr Rgb kNeedleSouthColour{230, 230, 236};
// The lake's "Puzzles" sign.
constexpr int kSignX = 485;
constexpr int kSignY = 560;

inline bool near(const Rgb& got, const Rgb& want, int tolerance = 3)
{
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

inline int difference(const Rgb& a, const Rgb& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A rectangle of window pixels, bounds included.
struct Box {
    int x0 = 0;
    int y0 = 0;
    int x1 = -1;
    int y1 = -1;

    bool empty() const { return x1 < x0 || y1 < y0; }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
    int centreX() const { return (x0 + x1) / 2; }
    int centreY() const { return (y0 + y1) / 2; }
};

constexpr Box kWindow{0, 0, 799, 599};

inline std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "(" << box.x0 << ", " << box.y0 << ")-(" << box.x1 << ", " << box.y1 << ")";
}

// What the pixels of area that match have in common: their bounds, their
// number and their mean position.
struct Found {
    Box bounds;
    int count = 0;
    double meanX = 0.0;
    double meanY = 0.0;
};

inline Found findPixels(const GamePicture& picture, const Box& area,
                        const std::function<bool(const Rgb&)>& match)
{
    Found found;
    found.bounds = Box{area.x1 + 1, area.y1 + 1, area.x0 - 1, area.y0 - 1};
    for (int y = area.y0; y <= area.y1; ++y) {
        for (int x = area.x0; x <= area.x1; ++x) {
            if (!match(picture.at(x, y))) continue;
            found.bounds.x0 = std::min(found.bounds.x0, x);
            found.bounds.y0 = std::min(found.bounds.y0, y);
            found.bounds.x1 = std::max(found.bounds.x1, x);
            found.bounds.y1 = std::max(found.bounds.y1, y);
            found.meanX += x;
            found.meanY += y;
            ++found.count;
        }
    }
    if (found.count > 0) {
        found.meanX /= found.count;
        found.meanY /= found.count;
    }
    return found;
}

// The block of area where the pixels that match lie dense: the rows and the
// columns that hold at least count of them.
inline Box findBlock(const GamePicture& picture, const Box& area,
                     const std::function<bool(const Rgb&)>& match, int count)
{
    std::vector<int> rows(static_cast<std::size_t>(area.height()));
    std::vector<int> columns(static_cast<std::size_t>(area.width()));
    for (int y = area.y0; y <= area.y1; ++y) {
        for (int x = area.x0; x <= area.x1; ++x) {
            if (!match(picture.at(x, y))) continue;
            ++rows[static_cast<std::size_t>(y - area.y0)];
            ++columns[static_cast<std::size_t>(x - area.x0)];
        }
    }
    Box block{area.x1 + 1, area.y1 + 1, area.x0 - 1, area.y0 - 1};
    for (int y = area.y0; y <= area.y1; ++y) {
        if (rows[static_cast<std::size_t>(y - area.y0)] < count) continue;
        block.y0 = std::min(block.y0, y);
        block.y1 = std::max(block.y1, y);
    }
    for (int x = area.x0; x <= area.x1; ++x) {
        if (columns[static_cast<std::size_t>(x - area.x0)] < count) continue;
        block.x0 = std::min(block.x0, x);
        block.x1 = std::max(block.x1, x);
    }
    return block;
}

inline Found findColour(const GamePicture& picture, const Box& area, const Rgb& colour,
                        int tolerance = 3)
{
    return findPixels(picture, area, [&](const Rgb& c) { return near(c, colour, tolerance); });
}

inline DragWidget* puzzleOf(GameHarness& harness, const std::string& name)
{
    Scene* scene = harness.game().getSceneManager()->getActiveScene();
    return scene ? dynamic_cast<DragWidget*>(scene->getNodeByName(name)) : nullptr;
}

// What a player does with one puzzle: finds on screen where things go and
// puts them there, and knows the puzzle's solved picture when it shows.
class PuzzlePlayer {
public:
    virtual ~PuzzlePlayer() = default;
    virtual ::testing::AssertionResult solve(GameHarness& harness) = 0;
    virtual ::testing::AssertionResult showsSolved(const GamePicture& picture) const = 0;
};

// The fog over the chart, grey-blue mist: painted away with strokes across
// it as it shows, 16 pixels apart (the brush is solid 22 across). Once
// solved the whole chart shows where the fog was.
class ChartPlayer : public PuzzlePlayer {
public:
    ::testing::AssertionResult solve(GameHarness& harness) override
    {
        m_fog = findBlock(harness.drawPicture(), kWindow, isFog, 100);
        if (m_fog.width() < 200 || m_fog.height() < 150)
            return ::testing::AssertionFailure() << "no fog to paint away: " << m_fog;
        for (int y = m_fog.y0; y <= m_fog.y1 + 8 && !harness.logHas("puzzle Chart: Solved");
             y += 16) {
            Points points{{m_fog.x0, y}};
            puzzlemouse::line(points, m_fog.x0, y, m_fog.x1, y, 10);
            puzzlemouse::line(points, m_fog.x1, y, m_fog.x0, y, 10);
            puzzlemouse::drag(harness, points);
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult showsSolved(const GamePicture& picture) const override
    {
        const Found fog = findPixels(picture, m_fog, isFog);
        if (fog.count > 0)
            return ::testing::AssertionFailure() << fog.count << " pixels of fog left";
        // The chart's brown frame at its corners and the island in its lake.
        const std::pair<int, int> frame[] = {{2, 2}, {m_fog.width() - 3, m_fog.height() - 3}};
        for (const auto& [x, y] : frame) {
            const Rgb got = picture.at(m_fog.x0 + x, m_fog.y0 + y);
            if (!near(got, Rgb{120, 84, 50}))
                return ::testing::AssertionFailure() << "no frame at (" << x << ", " << y << ")";
        }
        if (!near(picture.at(m_fog.x0 + 205, m_fog.y0 + 95), Rgb{110, 140, 70}))
            return ::testing::AssertionFailure() << "no island on the chart";
        return ::testing::AssertionSuccess();
    }

private:
    static bool isFog(const Rgb& c)
    {
        return c.r >= 140 && c.g >= 150 && c.b >= 170 && c.b - c.r >= 12 && c.b - c.r <= 32;
    }

    Box m_fog;
};

// The lantern's three pieces lie scattered on the right; its outline shows
// where the lantern stands. Each piece is dragged by its middle to where it
// fits in the outline: the cap at its top, the glass under it, the base at
// its foot (each piece's picture is 120 wide). A piece under another may be
// grabbed by mistake, so this goes on until all are in place.
class LanternPlayer : public PuzzlePlayer {
public:
    ::testing::AssertionResult solve(GameHarness& harness) override
    {
        m_outline = findColour(harness.drawPicture(), kWindow, kMarkColour).bounds;
        if (m_outline.height() < 150)
            return ::testing::AssertionFailure()
                   << "no outline shows where the lantern goes: " << m_outline;
        DragWidget* lantern = puzzleOf(harness, "Lantern");
        if (!lantern) return ::testing::AssertionFailure() << "no lantern";
        // Each piece's top and height in the lantern's picture.
        const std::map<std::string, std::pair<int, int>> rows = {
            {"Top", {0, 50}}, {"Glass", {50, 90}}, {"Base", {140, 40}}};
        const std::vector<DragWidget::Sensor> pieces = lantern->sensors();
        for (int round = 0; round < 6 && !harness.logHas("puzzle Lantern: Solved"); ++round) {
            for (const DragWidget::Sensor& sensor : pieces) {
                KrImNode* piece = sensor.node;
                const KrTransform* start = lantern->startTransform(piece);
                if (piece->X(0) == start->x && piece->Y(0) == start->y) continue;
                const auto [top, height] = rows.at(piece->NodeName());
                const int x = static_cast<int>(piece->X(0)) + 60;
                const int y = static_cast<int>(piece->Y(0)) + height / 2;
                Points points{{x, y}};
                puzzlemouse::line(points, x, y, m_outline.centreX(),
                                  m_outline.y0 + top + height / 2);
                puzzlemouse::drag(harness, points);
            }
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult showsSolved(const GamePicture& picture) const override
    {
        const Found outline = findColour(picture, kWindow, kMarkColour);
        if (outline.count > 0)
            return ::testing::AssertionFailure()
                   << outline.count << " pixels of the outline still show";
        const Found flame =
            findPixels(picture, m_outline, [](const Rgb& c) { return c.r >= 250 && c.g >= 180; });
        if (flame.count < 10 || std::fabs(flame.meanX - m_outline.centreX()) > 2)
            return ::testing::AssertionFailure()
                   << "no flame in the middle of the outline " << m_outline << ": " << flame.count
                   << " at " << flame.meanX;
        return ::testing::AssertionSuccess();
    }

private:
    Box m_outline;
};

// The compass card lies turned: its needle, from the middle of its white
// half to the middle of its red half, says by how much, and the needle's
// middle is the card's. A drag round the card turns it back until north is
// up.
class CompassPlayer : public PuzzlePlayer {
public:
    ::testing::AssertionResult solve(GameHarness& harness) override
    {
        const Needle needle = needleOf(harness.drawPicture());
        if (!needle.found) return ::testing::AssertionFailure() << "no compass needle";
        const double turn = std::remainder(-kPi / 2 - needle.angle, 2 * kPi);
        puzzlemouse::dragRound(harness, static_cast<int>(std::lround(needle.x)),
                               static_cast<int>(std::lround(needle.y)), 80, turn);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult showsSolved(const GamePicture& picture) const override
    {
        const Needle needle = needleOf(picture);
        if (!needle.found || std::fabs(needle.angle + kPi / 2) > 0.03)
            return ::testing::AssertionFailure()
                   << "the needle points at " << needle.angle << ", not up";
        return ::testing::AssertionSuccess();
    }

private:
    struct Needle {
        bool found = false;
        double x = 0.0;
        double y = 0.0;
        double angle = 0.0;
    };

    static Needle needleOf(const GamePicture& picture)
    {
        const Found north = findColour(picture, kWindow, kNeedleColour, 8);
        // The white half lies by the red one: the sky's stars are not
        // looked at.
        const int x = static_cast<int>(north.meanX);
        const int y = static_cast<int>(north.meanY);
        const Found south =
            findColour(picture, Box{x - 100, y - 100, x + 100, y + 100}, kNeedleSouthColour, 8);
        Needle needle;
        needle.found = north.count > 50 && south.count > 50;
        needle.x = (north.meanX + south.meanX) / 2;
        needle.y = (north.meanY + south.meanY) / 2;
        needle.angle = std::atan2(north.meanY - south.meanY, north.meanX - south.meanX);
        return needle;
    }
};

// The four tiles of a picture, each turned by quarters; the picture they
// must make shows beside them, in a frame, smaller. Each tile is turned on
// with right clicks until it looks like its quarter of that picture.
class TilesPlayer : public PuzzlePlayer {
public:
    ::testing::AssertionResult solve(GameHarness& harness) override
    {
        const Box frame = findColour(harness.drawPicture(), kWindow, kFrameColour).bounds;
        if (frame.width() < 60 || frame.width() != frame.height())
            return ::testing::AssertionFailure() << "no picture to match: " << frame;
        m_picture = Box{frame.x0 + kFrameWidth, frame.y0 + kFrameWidth, frame.x1 - kFrameWidth,
                        frame.y1 - kFrameWidth};
        DragWidget* tiles = puzzleOf(harness, "Tiles");
        if (!tiles) return ::testing::AssertionFailure() << "no tiles";
        m_tiles.clear();
        for (const DragWidget::Sensor& sensor : tiles->sensors())
            m_tiles.push_back(
                {static_cast<int>(sensor.node->X(0)), static_cast<int>(sensor.node->Y(0))});
        for (const auto& [x, y] : m_tiles) {
            for (int turns = 0; turns < 4 && bestTurn(harness.drawPicture(), x, y) != 0; ++turns) {
                puzzlemouse::click(harness, 3, x, y);
                harness.stepSeconds(0.3f);
            }
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult showsSolved(const GamePicture& picture) const override
    {
        for (const auto& [x, y] : m_tiles) {
            const int turn = bestTurn(picture, x, y);
            if (turn != 0)
                return ::testing::AssertionFailure()
                       << "the tile at (" << x << ", " << y << ") looks turned by " << turn;
        }
        return ::testing::AssertionSuccess();
    }

private:
    // The quarter turns (0 to 3) by which the tile whose middle is at (x, y)
    // looks turned against its quarter of the picture to match: the one
    // under which their pixels differ least.
    int bestTurn(const GamePicture& picture, int x, int y) const
    {
        int middleX = 0;
        int middleY = 0;
        for (const auto& [tx, ty] : m_tiles) {
            middleX += tx;
            middleY += ty;
        }
        middleX /= static_cast<int>(m_tiles.size());
        middleY /= static_cast<int>(m_tiles.size());
        const double scale = m_picture.width() / 160.0;
        const double quarterX = m_picture.x0 + (x < middleX ? 0.25 : 0.75) * m_picture.width();
        const double quarterY = m_picture.y0 + (y < middleY ? 0.25 : 0.75) * m_picture.height();
        int best = 0;
        long bestDifference = -1;
        for (int turn = 0; turn < 4; ++turn) {
            long sum = 0;
            for (int oy = -32; oy <= 32; oy += 4) {
                for (int ox = -32; ox <= 32; ox += 4) {
                    int rx = ox;
                    int ry = oy;
                    for (int t = 0; t < turn; ++t) {
                        const int old = rx;
                        rx = -ry;
                        ry = old;
                    }
                    const Rgb shown = picture.at(x + rx, y + ry);
                    const Rgb wanted =
                        picture.at(static_cast<int>(std::lround(quarterX + ox * scale)),
                                   static_cast<int>(std::lround(quarterY + oy * scale)));
                    sum += difference(shown, wanted);
                }
            }
            if (bestDifference < 0 || sum < bestDifference) {
                bestDifference = sum;
                best = turn;
            }
        }
        return best;
    }

    Box m_picture;
    std::vector<std::pair<int, int>> m_tiles;
};

// Copper pipes on stone tiles, turned by right clicks. The water comes in
// from the left of the top row and must leave on the right of the bottom
// row: through the straight pipe and the bend of the top row, down into the
// bend under it and out through the straight pipe beside that. A tile's
// openings show as copper in the middle of its sides. Once the water runs,
// it pours out beyond the outlet.
class PipesPlayer : public PuzzlePlayer {
public:
    ::testing::AssertionResult solve(GameHarness& harness) override
    {
        DragWidget* pipes = puzzleOf(harness, "Pipes");
        if (!pipes) return ::testing::AssertionFailure() << "no pipes";
        m_tiles.clear();
        int left = 800;
        int top = 600;
        for (const DragWidget::Sensor& sensor : pipes->sensors()) {
            left = std::min(left, static_cast<int>(sensor.node->X(0)));
            top = std::min(top, static_cast<int>(sensor.node->Y(0)));
        }
        // Sides: left, up, right, down; by column and row.
        const std::map<std::pair<int, int>, std::set<int>> wanted = {
            {{0, 0}, {0, 2}}, {{1, 0}, {0, 3}}, {{1, 1}, {1, 2}}, {{2, 1}, {0, 2}}};
        for (const DragWidget::Sensor& sensor : pipes->sensors()) {
            const int x = static_cast<int>(sensor.node->X(0));
            const int y = static_cast<int>(sensor.node->Y(0));
            const auto found = wanted.find({(x - left) / 80, (y - top) / 80});
            if (found == wanted.end()) continue;
            m_tiles.push_back({x, y, found->second});
            for (int turns = 0; turns < 4 && openings(harness.drawPicture(), x, y) != found->second;
                 ++turns)
                puzzlemouse::click(harness, 3, x, y);
        }
        m_outletX = left + 3 * 80;
        m_outletY = top + 80;
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult showsSolved(const GamePicture& picture) const override
    {
        for (const Tile& tile : m_tiles) {
            if (openings(picture, tile.x, tile.y) != tile.sides)
                return ::testing::AssertionFailure()
                       << "the pipe at (" << tile.x << ", " << tile.y << ") is turned wrong";
        }
        const Found water =
            findPixels(picture, Box{m_outletX, m_outletY - 40, m_outletX + 120, m_outletY + 120},
                       [](const Rgb& c) { return c.b > 200 && c.b > c.r + 60 && c.g > 150; });
        if (water.count < 100)
            return ::testing::AssertionFailure() << "no water pours from the outlet";
        return ::testing::AssertionSuccess();
    }

private:
    struct Tile {
        int x;
        int y;
        std::set<int> sides;
    };

    static std::set<int> openings(const GamePicture& picture, int x, int y)
    {
        const int dx[] = {-30, 0, 30, 0};
        const int dy[] = {0, -30, 0, 30};
        std::set<int> sides;
        for (int side = 0; side < 4; ++side) {
            const Rgb c = picture.at(x + dx[side], y + dy[side]);
            if (c.r > 100 && c.r - c.b > 50) sides.insert(side);
        }
        return sides;
    }

    std::vector<Tile> m_tiles;
    int m_outletX = 0;
    int m_outletY = 0;
};

// The boat lies on the right; its berth, the outline of its hull, lies on
// the left behind two jetties. The boat is dragged by its middle through
// the gap between the jetties, as the window shows it, to its berth.
class HarbourPlayer : public PuzzlePlayer {
public:
    ::testing::AssertionResult solve(GameHarness& harness) override
    {
        const GamePicture picture = harness.drawPicture();
        m_berth = findColour(picture, kWindow, kMarkColour).bounds;
        if (m_berth.width() < 40)
            return ::testing::AssertionFailure() << "no berth shows: " << m_berth;
        Scene* scene = harness.game().getSceneManager()->getActiveScene();
        KrImNode* boat = scene ? scene->getNodeByName("Boat") : nullptr;
        if (!boat) return ::testing::AssertionFailure() << "no boat";
        // The jetties: planks between the berth and the boat; the gap is the
        // longest run of water between their ends.
        const int boatX = static_cast<int>(boat->X(0));
        const int boatY = static_cast<int>(boat->Y(0));
        const Found planks =
            findPixels(picture, Box{m_berth.x1 + 20, 60, boatX - 60, 560}, isPlank);
        if (planks.count == 0) return ::testing::AssertionFailure() << "no jetties";
        const int jettyX = static_cast<int>(planks.meanX);
        int gapFrom = 0;
        int gapLength = 0;
        for (int y = planks.bounds.y0, run = 0; y <= planks.bounds.y1; ++y) {
            run = isPlank(picture.at(jettyX, y)) ? 0 : run + 1;
            if (run > gapLength) {
                gapLength = run;
                gapFrom = y - run + 1;
            }
        }
        if (gapLength < 40) return ::testing::AssertionFailure() << "no gap between the jetties";
        const int gapY = gapFrom + gapLength / 2;
        Points points{{boatX, boatY}};
        puzzlemouse::line(points, boatX, boatY, jettyX + 100, gapY);
        puzzlemouse::line(points, jettyX + 100, gapY, jettyX - 100, gapY);
        puzzlemouse::line(points, jettyX - 100, gapY, m_berth.centreX(), m_berth.centreY());
        puzzlemouse::drag(harness, points);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult showsSolved(const GamePicture& picture) const override
    {
        const Found berth = findColour(picture, kWindow, kMarkColour);
        if (berth.count > 0)
            return ::testing::AssertionFailure()
                   << berth.count << " pixels of the berth still show";
        const Rgb hull = picture.at(m_berth.centreX() + 10, m_berth.centreY() + 6);
        if (!(hull.r > hull.b + 40)) return ::testing::AssertionFailure() << "no boat in the berth";
        return ::testing::AssertionSuccess();
    }

private:
    static bool isPlank(const Rgb& c) { return c.r > c.b + 30; }

    Box m_berth;
};

}  // namespace puzzlemouse
