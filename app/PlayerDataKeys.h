#pragma once

#include <array>

// The keys GlobalData keeps in the engine's key/value store, with their
// defaults. Numbered keys are printf patterns.
namespace PlayerDataKeys {

inline constexpr const char* BackMusic = "m_BackMusicFlag";       // 1
inline constexpr const char* Sound = "m_isSound";                 // 1
inline constexpr const char* HighestLevel = "Mode1_Level";        // 1
inline constexpr const char* TopLevel = "m_TopLevel1";            // 0
inline constexpr const char* PlayerId = "PlayerId";               // 0
inline constexpr const char* LaunchCount = "m_GetRecordTime1";    // 0
inline constexpr const char* UserLanguage = "User_Language";      // -1
inline constexpr const char* GivenStar = "m_GivenStar";           // 0
inline constexpr const char* Coins = "m_iQianBi";                 // 0
inline constexpr const char* AdShow = "m_iShowGuangGao";          // 1
inline constexpr const char* AdsTimeRecord = "AdsTimeRecord_time";  // 0
inline constexpr const char* AdsLimit = "AdsLimit_time";          // 0
inline constexpr const char* GiftPackShow = "m_iDALIBAOXIANSHI";  // 1
inline constexpr const char* LuckyWheelFree = "m_iLWMianFei";     // 1
inline constexpr const char* LuckyWheelSpins = "m_iLWXUANCHUANCISHU";  // 0
inline constexpr const char* DynamicDifficulty = "m_DynamicTime";  // 0
inline constexpr const char* ToolNum = "TOOLNUM_%d";              // booster 1..3, 0
inline constexpr const char* FirstGouMai = "FirstGouMai_%d";      // pack 1..6, 0
inline constexpr const char* Cinema = "Cinema_%d_%d";             // cell 0..8, field 0..1
inline constexpr const char* TotalStars = "Mode1_Stars";          // 0
inline constexpr const char* LevelStars = "Mode%d_Level%d_Star";  // mode, level index; 0
inline constexpr const char* LevelScore = "Mode1_Level%d_Score";  // level index; 0
inline constexpr const char* RecordMonth = "m_iRecordMonth";      // 0
inline constexpr const char* RecordDay = "m_iRecordDay";          // 0
inline constexpr const char* DayReward = "m_iDayReward";          // 1
// The local date (year x 10000 + month x 100 + day) whose seven-day bonus was paid.
inline constexpr const char* DayRewardPaid = "m_iDayRewardPaid";  // 0

inline constexpr int BackMusicDefault = 1;
inline constexpr int SoundDefault = 1;
inline constexpr int HighestLevelDefault = 1;
inline constexpr int UserLanguageDefault = -1;
inline constexpr int AdShowDefault = 1;
inline constexpr int GiftPackShowDefault = 1;
inline constexpr int LuckyWheelFreeDefault = 1;
inline constexpr int DayRewardDefault = 1;
// The prize of each balloon-board cell on a fresh install.
inline constexpr std::array<int, 9> CinemaPrizeDefaults{2, 0, 4, 0, 1, 0, 0, 3, 5};

}  // namespace PlayerDataKeys
