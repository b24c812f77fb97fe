#pragma once

// The placement number passed when a rewarded video starts ("PlayVideoAD").
namespace VideoAdPlacement {
// Coin store, lucky wheel, result popup bonus, continue offer, coins-by-video popup.
inline constexpr int Store = 1;
inline constexpr int CollectOrDouble = 2;
inline constexpr int ContinueByVideo = 3;
inline constexpr int BalloonBoard = 6;
}  // namespace VideoAdPlacement

// The play status "GetVideoADPlayStatus" answers; any other value means the
// video is still playing or undecided, so the poll goes on.
namespace VideoPlayStatus {
inline constexpr int Watched = 1;
inline constexpr int EndedWithoutReward = 2;
}  // namespace VideoPlayStatus
