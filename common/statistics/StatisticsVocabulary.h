/*
 * Only constants, no code: each array is the exact UTF-8 text that StatisticsData passes on, so
 * changing a character changes what the service records. Because they are inline constexpr, every
 * screen that includes this header shares one definition of each array.
 */
#pragma once
// The page names and count events the application reports (StatisticsData), exactly as the statistics
// service receives them. Each screen sends the rows named for it.

namespace statistics_vocabulary {

// Page names.
inline constexpr char kPageWelcome[] = "欢迎页";
// Page names go alone to StatisticsData::getRecordPage with no category, so two screens that send
// the same name are reported under one page name.
inline constexpr char kPageMeasure[] = "测量页面";
inline constexpr char kPageMeasuring[] = "测量过程页";
inline constexpr char kPageResultDetail[] = "结果详情页";
inline constexpr char kPageHistory[] = "记录页面";
inline constexpr char kPageBloodPressureList[] = "血压列表页";
inline constexpr char kPageHeartRateList[] = "心率列表页";
inline constexpr char kPageDiscover[] = "发现页面";
inline constexpr char kPageMorningTips[] = "养生早点页";
inline constexpr char kPageBloodPressureKnowledge[] = "血压知识页";
inline constexpr char kPageQuestions[] = "常见问题页";
inline constexpr char kPageMe[] = "我的页面";
inline constexpr char kPageProfile[] = "个人信息页";
inline constexpr char kPageScan[] = "扫一扫页";
// The four reminder pages share the prefix "测量提醒-" ahead of their own part of the name.
inline constexpr char kPageReminderList[] = "测量提醒-测量提醒页";
inline constexpr char kPageReminderPerson[] = "测量提醒-选择家人页";
inline constexpr char kPageReminderNew[] = "测量提醒-新添测量提醒页";
inline constexpr char kPageReminderMessage[] = "测量提醒-提醒留言页";

// Event categories.
inline constexpr char kCategoryRegister[] = "注册";
// Categories are the first argument of getRecordCalculateEvent. Each event below is sent as the
// key under the category that its group comment names.
inline constexpr char kCategoryTabBar[] = "导航栏";
inline constexpr char kCategoryMe[] = "我的";
inline constexpr char kCategoryDiscover[] = "发现";
// This has the same text as kPageWelcome, but the two play different roles in the calls: this one
// is a category, that one is a page name.
inline constexpr char kCategoryWelcome[] = "欢迎页";
inline constexpr char kCategoryHistory[] = "记录";
inline constexpr char kCategoryResult[] = "结果记录";
inline constexpr char kCategoryMeasure[] = "测量";

// "注册": the sign-in screen.
inline constexpr char kEventSignIn[] = "登陆点击";
inline constexpr char kEventQuickRegister[] = "快速注册点击";
inline constexpr char kEventTryAsGuest[] = "先用用看点击";
inline constexpr char kEventWeChatSignIn[] = "微信登陆点击";
inline constexpr char kEventXiaomiSignIn[] = "小米登陆点击";

// "导航栏": the home screen's modules.
inline constexpr char kEventTabMeasure[] = "测量点击";
inline constexpr char kEventTabHistory[] = "记录点击";
inline constexpr char kEventTabDiscover[] = "发现点击";
inline constexpr char kEventTabMe[] = "我的点击";

// "我的": the Me pages.
inline constexpr char kEventMyDevice[] = "我的设备点击";
inline constexpr char kEventMyFamily[] = "我的亲友点击";
inline constexpr char kEventPreferences[] = "偏好设置点击";
inline constexpr char kEventFamilyDoctor[] = "家庭医生服务点击";
inline constexpr char kEventFeedback[] = "意见反馈点击";
inline constexpr char kEventMeasuringGuide[] = "测量指导点击";
// The application's name appears inside this key, spelled as in StatisticsData::kChannel.
inline constexpr char kEventAbout[] = "关于Domivara点击";
inline constexpr char kEventMeasuringVoice[] = "测量中语音提示点击";
inline constexpr char kEventResultVoice[] = "测量结果语音播报点击";
inline constexpr char kEventPressureUnit[] = "血压单位点击";
inline constexpr char kEventRememberPassword[] = "记住密码点击";
inline constexpr char kEventProfilePhoto[] = "个人头像点击";
inline constexpr char kEventUpdate[] = "更新点击";
inline constexpr char kEventSignOut[] = "退出账号点击";
inline constexpr char kEventAddFamilyMember[] = "添加家人点击";

// "发现": the discover rows and pushed articles.
inline constexpr char kEventMorningTipsRow[] = "养生早点页点击";
inline constexpr char kEventKnowledgeRow[] = "血压知识页点击";
inline constexpr char kEventQuestionsRow[] = "常见问题页点击";
inline constexpr char kEventMorningTipPush[] = "养生早点推送点击";
inline constexpr char kEventKnowledgePush[] = "血压知识推送点击";

// "欢迎页": the splash's activity picture.
inline constexpr char kEventWelcomeTap[] = "欢迎页面点击";

// "记录": the history pages and the measurement push.
inline constexpr char kEventMeasurePush[] = "测量推送点击";
// Taps on pushed messages are split by category: the measurement push is a key under "记录", while
// the two article pushes sit under "发现".
inline constexpr char kEventNewestResult[] = "最新结果点击";
inline constexpr char kEventPressureTrend[] = "血压变化趋势点击";
inline constexpr char kEventHeartRateTrend[] = "心率变化趋势点击";
inline constexpr char kEventSwitchPerson[] = "切换家人点击";
// Every event key in this file ends in "点击" except the two pull-to-refresh keys, which end in
// "动作".
inline constexpr char kEventPressureListRefresh[] = "血压列表下拉刷新动作";
inline constexpr char kEventPressureListEdit[] = "血压列表页面编辑点击";
inline constexpr char kEventPressureListSwipeDelete[] = "血压列表页面滑动删除点击";
inline constexpr char kEventPressureListDelete[] = "血压列表页面删除按钮点击";
inline constexpr char kEventHeartRateListRefresh[] = "心率列表下拉刷新动作";
inline constexpr char kEventHeartRateListSwipeDelete[] = "心率列表页面滑动删除点击";
inline constexpr char kEventHeartRateListDelete[] = "心率列表页面删除按钮点击";

// "结果记录": the result screen.
inline constexpr char kEventMood[] = "心情点击";
inline constexpr char kEventMedicine[] = "服药点击";
inline constexpr char kEventResultDelete[] = "详情页面删除点击";
inline constexpr char kEventResultShare[] = "详情页面编辑点击";

// "测量": the measure module.
inline constexpr char kEventStartBall[] = "测量球点击";
inline constexpr char kEventStopMeasuring[] = "中断测量点击";

}  // namespace statistics_vocabulary
