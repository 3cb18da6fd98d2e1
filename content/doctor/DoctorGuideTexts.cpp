/*
 * Keeps the four guide paragraphs in one function-local static array, built on the first call and
 * returned by reference after that; doctorGuideParagraph wraps any given text in the guide's fixed
 * font, colour and justified style.
 */
#include "content/doctor/DoctorGuideTexts.h"

const std::array<const char*, 4>& doctorGuideTexts() {
  static const std::array<const char*, 4> texts = {
      "获取方法：“双十一”当天在小米商城购买Nuvexa智能血压计，即可获赠家庭医生服务卡。",
      "扫描服务卡上的二维码，完善信息，即可激活，每个二维码仅限激活一次。",
      "妇幼、老年人的日常常见病咨询；\n化验报告、出院、术后康复咨询；\n换季季节病的预防建议；\n日常用药指导；"
      "\n体检计划的建议"
      "；\n体检报告的解读。",
      "满足以下两种情况即可享受在DomivaraAPP内家庭医生提醒服务：\n(1) 激活电话与Domivara账号注册电话一\n     "
      "致\n(2) "
      "激活电话与Domivara账号绑定。",
  };
  return texts;
}

ui::AttributedText doctorGuideParagraph(const std::string& text) {
  ui::AttributedText paragraph(text, {ui::Font::systemFont(15), ui::Color::withWhite(0.5)});
  paragraph.setParagraphStyle({2.0, ui::TextAlignment::Justified});
  return paragraph;
}
