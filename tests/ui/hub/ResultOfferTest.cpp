// The offer of the result screen: the new player's sequence, the six schedules of an experienced
// player at their thresholds, the previous type keeping an offer from repeating, and Share never
// offered without a recorded run or twice in a row.
#include "game/ui/hub/ResultOffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace gillwick;

// A player after the first gift: nothing ready, nothing affordable, no video.
OfferSituation plain()
{
    OfferSituation s;
    s.lastResultType = kResultGift1;
    // One result since the last video is enough for a new video offer; the cases that set this to
    // 0 expect none even though a video is available.
    s.resultsSinceVideo = 1;
    // At 1 the device counts as unable to record, so Share stays out of the expected offers until
    // recording() raises this to 2.
    s.devicePerformance = 1;
    return s;
}

// The situation comes in by value, here and in the helpers below, so calls can be nested and a
// shared base such as plain() or v is never altered by the case that builds on it.
OfferSituation withVideo(OfferSituation s)
{
    // Availability alone does not allow the offer: resultsSinceVideo must also be above 0, which
    // plain() provides.
    s.videoAvailable = true;
    return s;
}

OfferSituation withCoins(OfferSituation s, int coins)
{
    s.coins = coins;
    return s;
}

// Replaces the Gift1 that plain() sets as the previous type. The schedules skip most offers that
// would repeat it, so this is how a case forces the choice on to the next candidate.
OfferSituation after(OfferSituation s, int previous)
{
    s.lastResultType = previous;
    return s;
}

OfferSituation recording(OfferSituation s)
{
    s.devicePerformance = 2;
    return s;
}

// Comparing names instead of numbers makes a failure readable. An unknown type becomes "?", so two
// different unknown types would compare as equal here; the sweep over all situations checks for
// "?" separately.
std::string name(int type)
{
    return resultTypeName(type);
}

// The new player -----------------------------------------------------------------------------------------

TEST(FirstUserOffer, WithoutVideoTheSequenceIsGiftSocialRateArtworkThenExperienced)
{
    for (bool firstTime : {false, true}) {
        SCOPED_TRACE(firstTime ? "first-time user" : "returning new player");
        OfferSituation s = plain();
        s.firstTimeUser = firstTime;
        std::vector<std::string> offers;
        // The step is fed back from each offer's nextStep, so the loop walks the sequence from
        // start to end as consecutive results would.
        int step = 0;
        while (step <= kLastFirstUserStep) {
            const FirstUserOffer offer = chooseFirstUserOffer(step, s);
            // This has to be an ASSERT: an offer that left the step where it was would keep the
            // loop running forever.
            ASSERT_GT(offer.nextStep, step) << "the sequence must move on";
            offers.push_back(name(offer.type));
            // The offer just made becomes the previous type, so the walk also passes through the
            // rules against repeating.
            s.lastResultType = offer.type;
            step = offer.nextStep;
        }
        if (firstTime) {
            // One extra step each time: step 0 gift, 2 -> social at 4, 6 -> rate, then past 7.
            EXPECT_EQ(offers, (std::vector<std::string>{"Gift1", "Facebook", "Rate"}));
            // The social page normally leads to step 5 and the rating to step 7; the extra step
            // turns these into 6 and 8. Step 7 is jumped over, which is why the artwork page is
            // missing from this list.
            EXPECT_EQ(step, 8);
        } else {
            // Without the extra step the walk goes 0, 1, 5, 7, 8. Step 1 has no video to offer and
            // falls through to the social page, and step 7 is reached, so the artwork page gets
            // its turn.
            EXPECT_EQ(offers, (std::vector<std::string>{"Gift1", "Facebook", "Rate", "Artwork"}));
            EXPECT_EQ(step, 8);
        }
    }
}

TEST(FirstUserOffer, EachStepOffersTheFirstThatApplies)
{
    struct Case {
        const char* what;
        int step;
        OfferSituation situation;
        int type;
        // Counted from the step that made the offer, not from the one asked for: asking at step 1
        // without a video lands on the social page at step 4, so the next step is 5.
        int nextStep;
    };
    OfferSituation liked = plain();
    liked.liked = true;
    // Copied from liked, so both flags are set and the social page and the rating are both passed
    // over.
    OfferSituation likedAndRated = liked;
    likedAndRated.rated = true;
    OfferSituation firstTime = plain();
    firstTime.firstTimeUser = true;
    // The video is available but was watched at the last result, which separates "available" from
    // "may be offered".
    OfferSituation watchedJustNow = withVideo(plain());
    watchedJustNow.resultsSinceVideo = 0;
    const Case cases[] = {
        {"step 0 is the gift", 0, plain(), kResultGift1, 1},
        {"a first-time user moves on one more", 0, firstTime, kResultGift1, 2},
        {"step 1 offers the video when one may be offered", 1, withVideo(plain()), kResultVideo2, 2},
        {"without a video step 1 skips to the social page", 1, plain(), kResultFacebook, 5},
        {"a video just watched is not offered again", 1, watchedJustNow, kResultFacebook, 5},
        {"steps 2 and 3 offer nothing", 2, plain(), kResultFacebook, 5},
        {"liked: the social page is skipped", 2, liked, kResultRate, 7},
        {"liked and rated: straight to the artwork page", 2, likedAndRated, kResultArtwork, 8},
        {"step 5 offers nothing", 5, plain(), kResultRate, 7},
        {"rated: step 6 is skipped", 6, likedAndRated, kResultArtwork, 8},
        {"step 7 is the artwork page, always", 7, likedAndRated, kResultArtwork, 8},
        {"a first-time user at step 7 ends two past it", 7, firstTime, kResultArtwork, 9},
        {"a step below the sequence starts it", -3, plain(), kResultGift1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FirstUserOffer offer = chooseFirstUserOffer(c.step, c.situation);
        EXPECT_EQ(name(offer.type), name(c.type));
        EXPECT_EQ(offer.nextStep, c.nextStep);
    }
}

TEST(FirstUserOffer, AReadyGiftAndAnAffordableDrawComeFirstWithoutMovingTheStep)
{
    for (int step = 0; step <= kLastFirstUserStep; ++step) {
        SCOPED_TRACE(step);
        // Gift, draw and video would all be possible here, so getting Gift1 shows that the ready
        // gift outranks the others. The previous type is already Gift1 from plain(), so a ready
        // gift may repeat, unlike Draw2.
        OfferSituation ready = withCoins(withVideo(plain()), 500);
        ready.giftReady = true;
        EXPECT_EQ(name(chooseFirstUserOffer(step, ready).type), "Gift1");
        EXPECT_EQ(chooseFirstUserOffer(step, ready).nextStep, step);

        // 100 coins is the least that affords a draw; the check with 99 further down holds the
        // other side of that limit.
        const OfferSituation rich = withCoins(plain(), 100);
        EXPECT_EQ(name(chooseFirstUserOffer(step, rich).type), "Draw2");
        EXPECT_EQ(chooseFirstUserOffer(step, rich).nextStep, step);

        // Not twice in a row: after Draw2 the sequence decides and moves on.
        const FirstUserOffer next = chooseFirstUserOffer(step, after(rich, kResultDraw2));
        EXPECT_NE(name(next.type), "Draw2");
        // Once the sequence itself decides, the step has to advance again, even though the coins
        // would still pay for a draw.
        EXPECT_GT(next.nextStep, step);

        EXPECT_NE(name(chooseFirstUserOffer(step, withCoins(plain(), 99)).type), "Draw2");

        OfferSituation firstTimeReady = ready;
        firstTimeReady.firstTimeUser = true;
        // The first-time user's extra step is added even when the offer leaves the step alone: at
        // step 3 the gift keeps others at 3 but sends this player to 4.
        EXPECT_EQ(chooseFirstUserOffer(step, firstTimeReady).nextStep, step + 1);
    }
}

// The experienced player ---------------------------------------------------------------------------------

struct ScheduleCase {
    const char* what;
    // Selects one of the six schedules, 0 to 5; it is the g in the case descriptions.
    int rotation;
    // The random draw, passed in as a plain number so that both sides of a threshold can be hit
    // exactly. Draws start at 1.
    int r;
    // Also carries the previous type, so a row is complete without any state left over from the
    // row before it.
    OfferSituation situation;
    int type;
};

void expectSchedule(const std::vector<ScheduleCase>& cases)
{
    for (const ScheduleCase& c : cases) {
        // Rotation and draw go into the trace because many rows share the same situation and
        // differ in nothing else.
        SCOPED_TRACE(std::string(c.what) + ", g " + std::to_string(c.rotation) + ", r " +
                     std::to_string(c.r));
        EXPECT_EQ(name(chooseExperiencedOffer(c.rotation, c.r, c.situation)), name(c.type));
    }
}

TEST(ExperiencedOffer, TheGiftDrawAndVideoScheduleAtItsThresholds)
{
    const OfferSituation v = withVideo(plain());
    const OfferSituation vc = withCoins(v, 100);
    const OfferSituation c = withCoins(plain(), 100);
    const OfferSituation rec = recording(plain());
    // Pairs of rows hold each limit from both sides with the same situation. With coins and a
    // video, r 100 gives Draw1 but r 200 gives Draw2, so the coin rule ends at 199; when recording
    // without a video, r 499 gives Share and r 500 the artwork page. Rows built with after() block
    // the first choice of a band to reveal its second: at r 599 Video1 becomes Video2 once Video1
    // was the previous offer.
    expectSchedule({
        {"with a video the lowest draws offer Gift2", 0, 1, v, kResultGift2},
        {"r 99 is still the lowest band", 0, 99, v, kResultGift2},
        {"after Gift2, the draw alone when affordable", 0, 50, after(vc, kResultGift2), kResultDraw1},
        {"after Gift2, Draw2 when not affordable", 0, 50, after(v, kResultGift2), kResultDraw2},
        {"no video, affordable: Draw1", 0, 50, c, kResultDraw1},
        {"no video, after Draw1: share or artwork", 0, 50, after(withCoins(rec, 100), kResultDraw1),
         kResultShare},
        {"no video, nothing affordable, no recording: artwork", 0, 50, plain(), kResultArtwork},
        {"r 100 with coins: Draw1", 0, 100, vc, kResultDraw1},
        {"r 199 with coins after Draw1, video: Draw2", 0, 199, after(vc, kResultDraw1), kResultDraw2},
        {"r 199 with coins after Draw1, no video: share or artwork", 0, 199, after(c, kResultDraw1),
         kResultArtwork},
        {"r 100 without coins, video: Draw2", 0, 100, v, kResultDraw2},
        {"r 200 with coins falls to the 100-499 rule", 0, 200, vc, kResultDraw2},
        {"r 499, video, after Draw2: Video1", 0, 499, after(v, kResultDraw2), kResultVideo1},
        {"r 499, no video, recording: Share", 0, 499, rec, kResultShare},
        {"r 500, no video: artwork even when recording", 0, 500, rec, kResultArtwork},
        {"r 500, video: Video1", 0, 500, v, kResultVideo1},
        {"r 599, video: still Video1", 0, 599, v, kResultVideo1},
        {"r 599, video, after Video1: Video2", 0, 599, after(v, kResultVideo1), kResultVideo2},
        {"r 600, video: Video2", 0, 600, v, kResultVideo2},
        {"r 999, video, after Video2: artwork", 0, 999, after(v, kResultVideo2), kResultArtwork},
        {"r 999, no video: artwork", 0, 999, plain(), kResultArtwork},
    });
}

TEST(ExperiencedOffer, TheShareAndArtworkSchedules)
{
    const OfferSituation rec = recording(plain());
    const OfferSituation v = withVideo(plain());
    // Schedules 1 and 2 split the draw at 500 between Share and artwork, and lose Share without a
    // recording. Schedule 5 puts Video1 first and falls back to the same split. It repeats Video1
    // after Video1, whereas schedule 0 moves on to Video2 in that position.
    expectSchedule({
        {"g 1, lower half, recording: Share", 1, 499, rec, kResultShare},
        {"g 1, upper half: artwork", 1, 500, rec, kResultArtwork},
        {"g 1, after Share: artwork", 1, 1, after(rec, kResultShare), kResultArtwork},
        {"g 1, no recording: artwork", 1, 1, plain(), kResultArtwork},
        {"g 2: Share below 500", 2, 1, rec, kResultShare},
        {"g 2: artwork from 500", 2, 500, rec, kResultArtwork},
        {"g 2 ignores the video and the coins", 2, 10, withCoins(v, 1000), kResultArtwork},
        {"g 5, video: Video1", 5, 700, v, kResultVideo1},
        {"g 5, video, after Video1: Video1 again", 5, 700, after(v, kResultVideo1), kResultVideo1},
        {"g 5, no video: share or artwork", 5, 300, rec, kResultShare},
        {"g 5, no video, upper half: artwork", 5, 700, rec, kResultArtwork},
        {"g 5, video just watched: not offered", 5, 700,
         [] {
             // Built in place by a lambda that is called at once, since no helper sets
             // resultsSinceVideo.
             OfferSituation s = withVideo(plain());
             s.resultsSinceVideo = 0;
             return s;
         }(),
         kResultArtwork},
    });
}

TEST(ExperiencedOffer, TheSocialSchedule)
{
    const OfferSituation v = withVideo(plain());
    OfferSituation liked = plain();
    liked.liked = true;
    OfferSituation likedV = withVideo(liked);
    // With a video the bands end at 199 (Draw2), 399 (Video1) and 949 (social); without one, low
    // draws go to the social page too. A player who has liked the page gets artwork instead, and
    // Share takes its place when artwork was the previous offer, the run can be recorded and the
    // draw is in the lower half. So at r 450 the same liked player gets artwork after Gift1 but
    // Share after artwork.
    expectSchedule({
        {"r 1, video: Draw2", 3, 1, v, kResultDraw2},
        {"r 199, video, after Draw2: Video1", 3, 199, after(v, kResultDraw2), kResultVideo1},
        {"r 200, video: Video1", 3, 200, v, kResultVideo1},
        {"r 399, video, after Video1, not liked: social", 3, 399, after(v, kResultVideo1), kResultFacebook},
        {"r 399, video, after Video1, liked: artwork", 3, 399, after(likedV, kResultVideo1), kResultArtwork},
        {"r 400, video, not liked: social", 3, 400, v, kResultFacebook},
        {"r 100, no video, not liked: social", 3, 100, plain(), kResultFacebook},
        {"r 949, not liked: social", 3, 949, plain(), kResultFacebook},
        {"r 949, after the social page: artwork", 3, 949, after(plain(), kResultFacebook), kResultArtwork},
        {"r 950, not liked: artwork", 3, 950, plain(), kResultArtwork},
        {"liked, after the artwork page, recording, lower half: Share", 3, 450,
         after(recording(liked), kResultArtwork), kResultShare},
        {"liked, after the artwork page, upper half: artwork", 3, 950,
         after(recording(liked), kResultArtwork), kResultArtwork},
        {"liked, not after the artwork page: artwork", 3, 450, recording(liked), kResultArtwork},
    });
}

TEST(ExperiencedOffer, TheRatingSchedule)
{
    const OfferSituation v = withVideo(plain());
    OfferSituation rated = plain();
    rated.rated = true;
    OfferSituation ratedLiked = rated;
    ratedLiked.liked = true;
    // Each band has a chain of fallbacks, and neighbouring rows remove one link at a time. At r
    // 299 with Share as the previous type, an unrated player gets Rate, a rated one the social
    // page, and one who has rated and liked gets artwork. With a video the first band ends at 249;
    // the later limits are 299, 699 and 899.
    expectSchedule({
        {"r 1, video: Video2", 4, 1, v, kResultVideo2},
        {"r 249, after Video2, recording: Share", 4, 249, recording(after(v, kResultVideo2)), kResultShare},
        {"r 249, after Video2, not rated: Rate", 4, 249, after(v, kResultVideo2), kResultRate},
        {"r 249, after Video2, rated: the social choice", 4, 249, after(withVideo(rated), kResultVideo2),
         kResultFacebook},
        {"r 250, video, recording: Share", 4, 250, recording(v), kResultShare},
        {"r 299, recording, after Share, not rated: Rate", 4, 299, recording(after(plain(), kResultShare)),
         kResultRate},
        {"r 299, recording, after Share, rated, not liked: social", 4, 299,
         recording(after(rated, kResultShare)), kResultFacebook},
        {"r 299, recording, after Share, rated and liked: artwork", 4, 299,
         recording(after(ratedLiked, kResultShare)), kResultArtwork},
        {"r 100, no recording, not rated: Rate", 4, 100, plain(), kResultRate},
        {"r 300, recording: the 300-699 rule", 4, 300, recording(plain()), kResultRate},
        {"r 699, after Rate, not rated, not liked: social", 4, 699, after(plain(), kResultRate),
         kResultFacebook},
        {"r 699, rated, liked, after the artwork page, no recording: artwork", 4, 699,
         after(ratedLiked, kResultArtwork), kResultArtwork},
        {"r 450, rated, liked, after the artwork page, recording: Share", 4, 450,
         recording(after(ratedLiked, kResultArtwork)), kResultShare},
        {"r 700: the social choice", 4, 700, plain(), kResultFacebook},
        {"r 899, after the social page: artwork", 4, 899, after(plain(), kResultFacebook), kResultArtwork},
        {"r 900: artwork", 4, 900, plain(), kResultArtwork},
    });
}

// Every schedule, every draw, every previous type and every flag at once.
template <class Check> void forEverySituation(Check check)
{
    // All ten types stand here as the previous offer. A new result type has to be added by hand,
    // or the sweep will not try it as a predecessor.
    const int types[] = {kResultGift1,  kResultGift2, kResultDraw1,    kResultDraw2, kResultVideo1,
                         kResultVideo2, kResultRate,  kResultFacebook, kResultShare, kResultArtwork};
    for (int previous : types)
        for (int flags = 0; flags < 32; ++flags) {
            // Fields not set below keep their values from plain(). In particular resultsSinceVideo
            // stays 1, so the case of a video just watched is not part of the sweep and rests on
            // the schedule rows.
            OfferSituation s = plain();
            s.lastResultType = previous;
            // Each flag takes one bit of the counter, so 0 to 31 covers every combination. Flags
            // 18, for example, is bits 2 and 16: 100 coins on a recording device, with no video,
            // not liked and not rated.
            s.videoAvailable = flags & 1;
            s.coins = flags & 2 ? 100 : 0;
            s.liked = flags & 4;
            s.rated = flags & 8;
            s.devicePerformance = flags & 16 ? 2 : 1;
            // Ten previous types times 32 flag sets times six rotations makes 1920 choices for
            // each draw value, which is why the checks count failures instead of asserting on each
            // call.
            for (int g = 0; g < kOfferRotationCount; ++g)
                for (int r = 1; r <= kOfferDrawRange; ++r)
                    check(g, r, s, chooseExperiencedOffer(g, r, s));
        }
}

TEST(ExperiencedOffer, ShareNeedsARecordedRunTheLowerHalfAndNoShareBefore)
{
    int failures = 0;
    int shares = 0;
    forEverySituation([&](int g, int r, const OfferSituation& s, int type) {
        if (type != kResultShare) return;
        ++shares;
        if (!s.canRecord() || r >= 500 || s.lastResultType == kResultShare) {
            // Five messages are enough to find a broken rule; the counter goes on, so the final
            // check still shows how widespread it is.
            if (++failures <= 5)
                ADD_FAILURE() << "Share at g " << g << ", r " << r << ", performance " << s.devicePerformance
                              << ", after " << name(s.lastResultType);
        }
    });
    EXPECT_EQ(failures, 0);
    // Without this the test would also pass if Share were never offered at all, since the callback
    // returns early for other types.
    EXPECT_GT(shares, 0) << "Share is offered somewhere";
}

TEST(ExperiencedOffer, OnlyKnownTypesAndAVideoOnlyWhenOneMayBeOffered)
{
    int failures = 0;
    forEverySituation([&](int g, int r, const OfferSituation& s, int type) {
        // resultTypeName answers "?" for a type it has no name for, which makes it the test for a
        // stray number.
        const bool known = std::string(resultTypeName(type)) != "?";
        // The two-sided offers carry a video too, in the centre or on the right.
        const bool carriesVideo = isVideoOffer(type) || type == kResultGift2 || type == kResultDraw2;
        if (!known || (carriesVideo && !s.videoMayBeOffered())) {
            if (++failures <= 5)
                ADD_FAILURE() << name(type) << " at g " << g << ", r " << r << ", video " << s.videoAvailable
                              << ", after " << name(s.lastResultType);
        }
    });
    EXPECT_EQ(failures, 0);
}

TEST(ExperiencedOffer, TheRotationRunsThroughTheSixSchedules)
{
    int g = 0;
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        // Recorded before advancing, so seven entries show the six schedules and the return to the
        // first.
        seen.push_back(g);
        g = nextOfferRotation(g);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
    // A rotation the game never stores counts as the first schedule, so the rotation goes on.
    EXPECT_EQ(nextOfferRotation(9), 1);
    // Plain addition would turn -1 into 0, and a remainder by six would take 9 to 4. Expecting 1
    // for both shows that a value out of range is first treated as schedule 0 and then advanced.
    EXPECT_EQ(nextOfferRotation(-1), 1);
    // A draw of 600 with a video tells the first schedule from the last: schedule 0 gives Video2,
    // schedule 5 would give Video1.
    EXPECT_EQ(name(chooseExperiencedOffer(9, 600, withVideo(plain()))), "Video2");
}

TEST(ResultOffer, SidePanelsAreExactlyTheTwoSidedTypes)
{
    for (int type : {kResultGift1, kResultGift2, kResultDraw1, kResultDraw2, kResultVideo1, kResultVideo2,
                     kResultRate, kResultFacebook, kResultShare, kResultArtwork}) {
        SCOPED_TRACE(name(type));
        // Compared as an equality, so a missing panel and a surplus one both fail.
        EXPECT_EQ(hasSidePanel(type), type == kResultGift2 || type == kResultDraw2 || type == kResultVideo2);
    }
}

} // namespace
