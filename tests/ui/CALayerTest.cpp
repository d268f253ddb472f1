/*
 * Checks how animations attached to a layer change what it shows, while its model values stay as
 * they were set. Each test adds animations under keys, moves the manual clock with advance(), and
 * compares presentationLayer() with values worked out by hand. Starts and stops reach the
 * recording delegate while the run loop is advanced, so a test has to advance, if only by zero,
 * before it looks at what a removal reported. The expected numbers depend on the layer's starting
 * model: opacity 1 and position and rotation at zero.
 */
#include "platform/animation/CALayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "AnimationTestSupport.h"
#include "platform/animation/CAAnimationGroup.h"
#include "platform/animation/CABasicAnimation.h"
#include "platform/animation/CAKeyframeAnimation.h"
#include "platform/foundation/NamedException.h"

namespace {

constexpr double kPi = std::numbers::pi;

class CALayerTest : public ManualClockTest {
protected:
    std::shared_ptr<CALayer> layer = CALayer::layer();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();

    // Sets the fixture's delegate on what it returns, so every fade added to the layer itself
    // reports to the same recorder. It sets no timing function; the tests that read a fade midway
    // expect linear progress from it.
    std::shared_ptr<CABasicAnimation> fade(double from, double to, double duration) {
        auto animation = CABasicAnimation::animationWithKeyPath("opacity");
        animation->setFromValue(from);
        animation->setToValue(to);
        animation->setDuration(duration);
        animation->setDelegate(delegate);
        return animation;
    }
    double opacityNow() const { return layer->presentationLayer().opacity; }
    double xNow() const { return layer->presentationLayer().position.x; }
};

struct CurveCase {
    const char* curve;
    double at;
    double expected;
};
const CurveCase kCurveCases[] = {
    {kCAMediaTimingFunctionLinear, 0.25, 0.25},      {kCAMediaTimingFunctionLinear, 0.5, 0.5},
    {kCAMediaTimingFunctionEaseIn, 0.5, 0.315355},   {kCAMediaTimingFunctionEaseOut, 0.5, 0.684645},
    {kCAMediaTimingFunctionEaseInEaseOut, 0.5, 0.5}, {kCAMediaTimingFunctionEaseInEaseOut, 0.9, 0.980278},
    {kCAMediaTimingFunctionEaseOut, 1.0, 1.0},
};

TEST_F(CALayerTest, PresentationFollowsTheTimingCurveAtTheClocksTime) {
    for (const auto& c : kCurveCases) {
        auto animation = fade(0, 1, 1.0);
        animation->setTimingFunction(CAMediaTimingFunction::functionWithName(c.curve));
        // The case at 1.0 falls exactly on the animation's end, so the animation has to be kept
        // and filled forwards to be still what the layer shows.
        animation->setRemovedOnCompletion(false);
        animation->setFillMode(CAFillMode::forwards);
        layer->addAnimation(animation, "fade");
        advance(c.at);
        EXPECT_NEAR(opacityNow(), c.expected, 1e-3) << c.curve << " at " << c.at;
        layer->removeAllAnimations();
        // Delivers the stop left pending by the removal, so that it does not run into the next
        // case.
        advance(0);
    }
}

TEST_F(CALayerTest, StoresACopyAndStopsOnceWithThatCopyWhenItEnds) {
    auto original = fade(0, 1, 0.5);
    layer->addAnimation(original, "fade");
    const auto stored = layer->animationForKey("fade");
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, original);
    // Had the layer kept the original, the fade would now run from 0 to 0 and the check after a
    // quarter second would read 0 instead of 0.5.
    original->setToValue(0.0);  // the stored copy no longer follows its model

    advance(0.25);
    EXPECT_DOUBLE_EQ(opacityNow(), 0.5);
    ASSERT_EQ(delegate->started.size(), 1u);
    EXPECT_EQ(delegate->started[0], stored);

    // The hook runs inside the next advance(), at the moment of the stop. By then an animation
    // that is removed on completion has to be gone from its key.
    delegate->onStop = [&](const std::shared_ptr<CAAnimation>&, bool) {
        EXPECT_EQ(layer->animationForKey("fade"), nullptr) << "detached before its delegate hears of it";
    };
    advance(0.25);
    ASSERT_EQ(delegate->stops.size(), 1u);
    EXPECT_EQ(delegate->stops[0].animation, stored);
    EXPECT_TRUE(delegate->stops[0].finished);
    EXPECT_DOUBLE_EQ(delegate->stops[0].time, 1000.5);
    EXPECT_DOUBLE_EQ(opacityNow(), 1.0) << "back to the model value";
    // Time going on past the end must not bring a second stop.
    advance(5);
    EXPECT_EQ(delegate->stops.size(), 1u);
}

TEST_F(CALayerTest, EveryWayOfRemovingStopsEachAnimationOnceUnfinishedOnTheNextPass) {
    layer->addAnimation(fade(0, 1, 1), "a");
    layer->addAnimation(fade(0, 1, 1), "b");
    layer->addAnimation(fade(0, 1, 1), "c");
    layer->addAnimation(fade(0, 1, 1), "");
    // The stored copies are fetched before anything is removed, because the delegate is given
    // those copies and their keys no longer lead to them afterwards.
    const auto a = layer->animationForKey("a"), b = layer->animationForKey("b"),
               c = layer->animationForKey("c");

    layer->addAnimation(fade(1, 0, 1), "a");  // replaces a
    layer->removeAnimationForKey("b");
    layer->removeAnimationForKey("missing");
    EXPECT_TRUE(delegate->stops.empty()) << "never from inside the removing call";
    // Advancing by zero runs a pass of the loop without moving the clock, which is enough to
    // deliver the two stops waiting from the replacement and the removal. The unknown key adds
    // none.
    advance(0);
    ASSERT_EQ(delegate->stops.size(), 2u);
    EXPECT_EQ(delegate->stops[0].animation, a);
    EXPECT_EQ(delegate->stops[1].animation, b);

    layer->removeAllAnimations();
    // Two seconds is past the end of every one-second fade, so an animation still running after
    // its removal would show up here as a finished stop.
    advance(2);
    // The stops of a and b are followed by three more: c, the fourth fade and the one that
    // replaced a. The replacement does not inherit a's place in the order, as c is reported first.
    ASSERT_EQ(delegate->stops.size(), 5u);
    EXPECT_EQ(delegate->stops[2].animation, c);
    for (const auto& stop : delegate->stops) EXPECT_FALSE(stop.finished);
    EXPECT_TRUE(layer->animationKeys().empty());
}

TEST_F(CALayerTest, AnAnimationKeptAfterItsEndHoldsItsLastValueAndIsNotStoppedAgain) {
    auto animation = fade(0, 0.25, 0.5);
    animation->setRemovedOnCompletion(false);
    // Staying attached and filling forwards are separate settings, and holding the last value
    // takes both. CAFillMode::both covers the time after the end as well as the time before the
    // start.
    animation->setFillMode(CAFillMode::both);
    layer->addAnimation(animation, "fade");
    const auto stored = layer->animationForKey("fade");
    delegate->onStop = [&](const std::shared_ptr<CAAnimation>& stopped, bool) {
        // A completion dispatcher finds the finished part by comparing it with what is attached.
        EXPECT_EQ(layer->animationForKey("fade"), stopped);
    };
    // The fade ends after 0.5 seconds and the other 1.5 pass with it still attached, yet there is
    // one stop. The layer shows the held 0.25 while its model opacity remains 1.
    advance(2);
    ASSERT_EQ(delegate->stops.size(), 1u);
    EXPECT_TRUE(delegate->stops[0].finished);
    EXPECT_DOUBLE_EQ(opacityNow(), 0.25);
    EXPECT_DOUBLE_EQ(layer->opacity(), 1.0);

    // The one stop was already given at the end, so taking the kept animation away reports nothing
    // more; the layer just shows its model value again.
    layer->removeAnimationForKey("fade");
    advance(1);
    EXPECT_EQ(delegate->stops.size(), 1u);
    EXPECT_DOUBLE_EQ(opacityNow(), 1.0);
}

// A battle move: each part is kept at its end, and its stop starts the next part, which first takes the
// finished part away; the last part's stop clears the picture.
TEST_F(CALayerTest, AChainOfKeptPartsRunsEachFromThePreviousOnesStop) {
    // Without fromX the from value stays unset, and the move starts from the x the layer has
    // underneath, which is 0 here.
    auto part = [&](std::optional<double> fromX, double toX, double duration) {
        auto move = CABasicAnimation::animationWithKeyPath("position.x");
        if (fromX) move->setFromValue(*fromX);
        move->setToValue(toX);
        move->setDuration(duration);
        move->setRemovedOnCompletion(false);
        move->setFillMode(CAFillMode::both);
        move->setDelegate(delegate);
        return move;
    };
    layer->addAnimation(part(std::nullopt, 100, 0.5), "part1");
    // This changes the layer's animations from inside a stop, so the layer has to allow adding and
    // removing while it delivers one. The part is recognised by comparing pointers, which works
    // because a kept part is still attached when its stop arrives.
    delegate->onStop = [&](const std::shared_ptr<CAAnimation>& stopped, bool) {
        if (stopped == layer->animationForKey("part1")) {
            layer->removeAnimationForKey("part1");
            layer->addAnimation(part(100, 0, 0.25), "part2");
        } else if (stopped == layer->animationForKey("part2")) {
            layer->removeAllAnimations();
        }
    };
    advance(0.5);
    // Part 1 has just ended and its stop has put part 2 in its place within the same advance().
    // Part 2 is at its own start, also 100, so the picture does not jump.
    EXPECT_DOUBLE_EQ(xNow(), 100);
    advance(0.125);
    // Half of part 2's 0.25 seconds has passed, so x is halfway from 100 to 0.
    EXPECT_DOUBLE_EQ(xNow(), 50);
    advance(1);
    ASSERT_EQ(delegate->stops.size(), 2u) << "parts taken away after their end are not stopped again";
    EXPECT_TRUE(delegate->stops[0].finished && delegate->stops[1].finished);
    // Part 2 starts at 1000.5 and lasts 0.25 seconds. The advance goes on to 1001.625, but the
    // stop is delivered with the clock at the animation's own end and not where the advance
    // finishes.
    EXPECT_DOUBLE_EQ(delegate->stops[1].time, 1000.75);
    EXPECT_TRUE(layer->animationKeys().empty());
    EXPECT_EQ(CALayer::runningAnimationCount(), 0);
}

TEST_F(CALayerTest, ALayerThatGoesAwayStopsItsAnimationsUnfinished) {
    layer->addAnimation(fade(0, 1, 1), "fade");
    // The layer goes away with its fade still running. From here on opacityNow() and xNow() must
    // not be called, since they read through this pointer.
    layer.reset();
    advance(2);
    ASSERT_EQ(delegate->stops.size(), 1u);
    EXPECT_FALSE(delegate->stops[0].finished);
}

TEST_F(CALayerTest, AMissingStartMeansFromWhateverLiesUnderneath) {
    layer->setPosition({10, 0});
    auto toRight = CABasicAnimation::animationWithKeyPath("position.x");
    toRight->setToValue(110.0);
    toRight->setDuration(1);
    layer->addAnimation(toRight, "move");
    advance(0.5);
    // From the model's 10 to 110, halfway: 10 + 100 / 2 = 60.
    EXPECT_DOUBLE_EQ(xNow(), 60);

    auto by = CABasicAnimation::animationWithKeyPath("position.y");
    by->setByValue(-40.0);
    by->setDuration(1);
    layer->addAnimation(by, "lift");
    advance(0.5);
    // With only a by value the animation runs from the underlying y of 0 to 0 - 40, so half its
    // time gives -20.
    EXPECT_DOUBLE_EQ(layer->presentationLayer().position.y, -20);
}

TEST_F(CALayerTest, ARotationToAFullTurnTurnsThroughEveryAngle) {
    auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation");
    // A full turn has the same matrix as no turn, so blending matrices would show no movement at
    // all. The angle itself has to be interpolated: a quarter of the time gives 90 degrees, where
    // a is cos 90 = 0 and b is sin 90 = 1, and half gives 180 degrees, where a is -1.
    spin->setToValue(2 * kPi);
    spin->setDuration(1);
    layer->addAnimation(spin, "spin");
    advance(0.25);
    const CGAffineTransform quarter = layer->presentationLayer().transform;
    EXPECT_NEAR(quarter.a, 0, 1e-9);
    EXPECT_NEAR(quarter.b, 1, 1e-9);
    advance(0.25);
    EXPECT_NEAR(layer->presentationLayer().transform.a, -1, 1e-9);
}

TEST_F(CALayerTest, KeyPathsReachPartsOfAPropertyAndRejectWhatTheyDoNotKnow) {
    layer->setAffineTransform(CGAffineTransformMakeScale(2, 2));
    // Setting the rotation must keep the scale already in the matrix: a becomes 2 cos(-45°), about
    // 1.414, and b about -1.414. Reading both parts back gives 2 and -45 degrees again.
    layer->setValueForKeyPath("transform.rotation", -kPi / 4);
    const CGAffineTransform t = layer->affineTransform();
    EXPECT_NEAR(t.a, 2 * std::cos(-kPi / 4), 1e-12);
    EXPECT_NEAR(t.b, 2 * std::sin(-kPi / 4), 1e-12);
    EXPECT_NEAR(std::get<double>(layer->valueForKeyPath("transform.scale")), 2, 1e-12);
    EXPECT_NEAR(std::get<double>(layer->valueForKeyPath("transform.rotation")), -kPi / 4, 1e-12);

    EXPECT_THROW(layer->setValueForKeyPath("shadowOpacity", 1.0), NamedException);
    EXPECT_THROW(layer->setValueForKeyPath("opacity", CGPointMake(1, 1)), NamedException);
    auto wrongKind = CABasicAnimation::animationWithKeyPath("position");
    // Setting a number on a position animation is accepted; the mismatch is found when the
    // animation is added to a layer.
    wrongKind->setToValue(3.0);
    EXPECT_THROW(layer->addAnimation(wrongKind, "bad"), NamedException);
    EXPECT_TRUE(layer->animationKeys().empty()) << "a rejected animation leaves nothing behind";
}

TEST_F(CALayerTest, ALaterBeginShowsItsStartOnlyWhenFilledBackwards) {
    for (auto fill : {CAFillMode::removed, CAFillMode::backwards}) {
        auto animation = fade(0.5, 1, 1);
        // The begin time is absolute, on the layer's clock, so each round works it out afresh from
        // the current time.
        animation->setBeginTime(CACurrentMediaTime() + 1);
        animation->setFillMode(fill);
        layer->addAnimation(animation, "later");
        advance(0.5);
        // Half a second before the start, an unfilled animation leaves the model's 1.0 showing,
        // while a backwards fill already shows the from value of 0.5.
        EXPECT_DOUBLE_EQ(opacityNow(), fill == CAFillMode::removed ? 1.0 : 0.5);
        EXPECT_TRUE(delegate->started.empty());
        advance(1.0);
        EXPECT_EQ(delegate->started.size(), 1u);
        // The clock is 1.5 seconds on, half a second into the fade: 0.5 + 0.5 / 2 = 0.75,
        // whichever fill was chosen.
        EXPECT_DOUBLE_EQ(opacityNow(), 0.75);
        layer->removeAllAnimations();
        delegate->started.clear();
    }
}

TEST_F(CALayerTest, AGroupCutsOffAChildThatRunsLongerThanItself) {
    auto slide = CABasicAnimation::animationWithKeyPath("position.x");
    slide->setFromValue(0.0);
    slide->setToValue(100.0);
    slide->setDuration(1.0);
    auto fadeLater = fade(0, 1, 0.25);
    // A child's begin time counts from the start of its group, not from the clock as it does for
    // an animation added directly.
    fadeLater->setBeginTime(0.125);
    auto group = CAAnimationGroup::animation();
    group->setAnimations({slide, fadeLater});
    group->setDuration(0.5);
    group->setDelegate(delegate);
    group->setRemovedOnCompletion(false);
    group->setFillMode(CAFillMode::forwards);
    layer->addAnimation(group, "group");

    advance(0.0625);
    EXPECT_DOUBLE_EQ(opacityNow(), 1.0) << "the child has not begun inside the group";
    advance(0.1875);
    // At 0.25 seconds into the group the slide has done a quarter of its own second, so x is 25.
    // The fade began at 0.125 and has run 0.125 of its 0.25 seconds, so opacity is 0.5.
    EXPECT_NEAR(xNow(), 25, 1e-9);
    EXPECT_NEAR(opacityNow(), 0.5, 1e-9);
    advance(0.25);
    // The fade carries the same delegate and ended at 0.375, so a child that reported for itself
    // would make this count 2.
    ASSERT_EQ(delegate->stops.size(), 1u) << "only the group reports, at its own end";
    EXPECT_DOUBLE_EQ(delegate->stops[0].time, 1000.5);
    advance(1);
    // The group is filled forwards with its time held at 0.5, when the slide was only halfway to
    // 100.
    EXPECT_NEAR(xNow(), 50, 1e-9) << "the slide never gets past the group's end";
}

TEST_F(CALayerTest, KeyframesStepThroughTheirValuesEachWithItsOwnCurve) {
    // A shake: the centre, twenty pairs of 5 points either side, the centre; 40 linear steps and an
    // easing last one.
    std::vector<CAValue> values{CGPointMake(100, 50)};
    for (int i = 0; i < 20; ++i) {
        values.push_back(CGPointMake(105, 50));
        values.push_back(CGPointMake(95, 50));
    }
    values.push_back(CGPointMake(100, 50));
    // There are 42 values, so 41 steps between them, and one curve for each step: 40 linear ones
    // and the easing one added next.
    std::vector<CAMediaTimingFunction> curves(40, CAMediaTimingFunction::linear());
    curves.push_back(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseOut));
    auto shake = CAKeyframeAnimation::animationWithKeyPath("position");
    shake->setValues(values);
    shake->setTimingFunctions(curves);
    shake->setDuration(1.25);
    layer->addAnimation(shake, "shake");

    const double step = 1.25 / 41;
    advance(step / 2);
    // Half of the first step, from 100 to 105.
    EXPECT_NEAR(xNow(), 102.5, 1e-9);
    advance(step);
    // One and a half steps in, which is halfway down from 105 to 95.
    EXPECT_NEAR(xNow(), 100, 1e-9);
    advance(39 * step);  // halfway through the last step
    const double easedHalf =
        CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseOut).solve(0.5);
    // 40.5 steps in, on the way from 95 back to 100. The ease-out curve has made about 0.685 of
    // its progress by half time, so x is near 98.42 where a linear step would give 97.5.
    EXPECT_NEAR(xNow(), 95 + 5 * easedHalf, 1e-6);
}

TEST_F(CALayerTest, APositionFollowsAPathOfOneLineOrOfAMoveAndOneCurve) {
    CGPath step;
    step.moveToPoint(0, 0);
    step.addLineToPoint(30, 40);
    auto walk = CAKeyframeAnimation::animationWithKeyPath("position");
    walk->setPath(step);
    walk->setDuration(0.5);
    layer->addAnimation(walk, "moving");
    advance(0.125);
    // A quarter of the time covers a quarter of the line from (0, 0) to (30, 40), which is (7.5,
    // 10).
    EXPECT_NEAR(xNow(), 7.5, 1e-9);
    EXPECT_NEAR(layer->presentationLayer().position.y, 10, 1e-9);

    // A swoop: halfway through its time a linear curve is at (p0 + 3 c1 + 3 c2 + p3) / 8.
    CGPath swoop;
    swoop.moveToPoint(100, 300);
    swoop.addCurveToPoint(260, 300, 200, 250, 200, 100);
    auto curve = CAKeyframeAnimation::animationWithKeyPath("position");
    curve->setPath(swoop);
    curve->setDuration(1);
    // Added under the walk's key, so it replaces the walk, which is still running. Halfway it
    // stands at (210, 256.25).
    layer->addAnimation(curve, "moving");
    advance(0.5);
    EXPECT_NEAR(xNow(), (100 + 3 * 260 + 3 * 200 + 200) / 8.0, 1e-9);
    EXPECT_NEAR(layer->presentationLayer().position.y, (300 + 3 * 300 + 3 * 250 + 100) / 8.0, 1e-9);
    advance(0.5);
    EXPECT_EQ(layer->presentationLayer().position, layer->position()) << "removed at its end";

    auto notAPosition = CAKeyframeAnimation::animationWithKeyPath("opacity");
    notAPosition->setPath(step);
    // A path yields points, which an opacity cannot take, and adding it is where that is refused.
    EXPECT_THROW(layer->addAnimation(notAPosition, "bad"), NamedException);
}

TEST_F(CALayerTest, KeyTimesPlaceEachValue) {
    auto wobble = CAKeyframeAnimation::animationWithKeyPath("opacity");
    wobble->setValues({0.0, 1.0, 0.0});
    // The middle value is reached at 0.8 of the duration instead of at the half. So 0.5 is passed
    // on the way up at 0.4, and on the way down at 0.9, midway between 0.8 and 1.
    wobble->setKeyTimes({0, 0.8, 1});
    wobble->setDuration(1);
    layer->addAnimation(wobble, "w");
    advance(0.4);
    EXPECT_NEAR(opacityNow(), 0.5, 1e-9);
    advance(0.5);
    EXPECT_NEAR(opacityNow(), 0.5, 1e-9);

    auto mismatched = CAKeyframeAnimation::animationWithKeyPath("opacity");
    mismatched->setValues({0.0, 1.0});
    // Three times for two values: the counts have to agree, or adding the animation throws.
    mismatched->setKeyTimes({0, 0.5, 1});
    EXPECT_THROW(layer->addAnimation(mismatched, "m"), NamedException);
}

}  // namespace
