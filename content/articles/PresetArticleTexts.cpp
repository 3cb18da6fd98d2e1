// The words of the preset articles. Each paragraph begins with four spaces; paragraphs are separated by an
// empty line.

#include "content/articles/PresetArticles.h"
#include "platform/foundation/LocalizedStrings.h"

namespace preset_articles {
namespace {

// Looks up each key in the string table in the order given, so the result has exactly one entry
// per key and index i holds the text for key i. The callers pass the Chinese texts themselves as
// keys.
std::vector<std::string> localized(std::initializer_list<const char*> keys) {
  std::vector<std::string> texts;
  for (const char* key : keys) texts.push_back(platform::localized(key));
  return texts;
}

}  // namespace

// Four titles, paired by index with the four texts of getYSZDTextAndSizeArray. presetRecords joins
// title i with text i, so reordering one list without the other mismatches the articles.
std::vector<std::string> getYSZDTitleTextAndSizeArray() {
  return localized(
      {"每早一杯水,醒神清肠胃", "饭后饮茶助消化?误解!", "健康晚饭三要点——素,少,早", "不宜空腹食用的水果"});
}

// Four titles, paired by index with getXYZSTextAndSizeArray in the same way.
std::vector<std::string> getXYZSTitleTextAndSizeArray() {
  return localized({"【腰椎保护四步曲】每天一伸展，腰背更健康", "【腰椎保护四步曲】抬腿踏“飞燕”，能防腰损伤",
                    "【腰椎保护四步曲】常交叉抬腿，身体更协调", "【腰椎保护四步曲】桥式运动，很健康！"});
}

// Each whole text is its own lookup key, so editing even one character makes a different key, and
// a string-table entry under the old text no longer applies.
std::vector<std::string> getYSZDTextAndSizeArray() {
  return localized({
      "    一夜睡眠中，人体通过呼吸、出汗和排尿悄悄失去了不少水分，清晨起床时身体往往处于轻度缺水的状态，"
      "血液也相对黏稠。\n\n"
      "    起床后先喝一杯温开水，能及时补上夜里失去的水分，帮助血液循环，提高身体的抵抗力；温水还能唤醒"
      "肠胃，促进消化和排便。喝水宜小口慢饮，水温与体温相近为好。想测晨起血压的话，先排空小便，静坐五分钟"
      "后再测。",

      "    不少人习惯饭后马上泡一杯浓茶，觉得可以解腻、帮助消化。其实刚吃完饭就大量喝茶，茶水会冲淡胃液，"
      "食物反而消化得更慢。\n\n"
      "    茶叶里的鞣酸还会和食物中的铁结合，妨碍铁的吸收，长此以往容易引起缺铁性贫血。喝茶最好放在饭后一"
      "小时左右，茶也不要泡得太浓。浓茶会让心跳加快，测量血压前半小时内最好不喝。",

      "    健康的晚饭记住三个字：素、少、早。素，就是多吃蔬菜水果，少吃油腻的肉食；少，就是吃到七八分饱"
      "就好；早，就是尽量在晚上七点前吃完。\n\n"
      "    晚饭吃得过于丰盛，大量肉食会使血脂升高两到三倍；多余的蛋白质留在肠道里被细菌分解，产生对身体有"
      "害的物质；晚饭吃得太晚，尿液中的钙来不及排出，容易形成结石。清淡少盐的晚饭也有助于血压保持平稳。",

      "    西红柿：含有较多的果胶和可溶性收敛成分，空腹时容易和胃酸结成块状，引起胃胀、胃痛。\n\n"
      "    柿子：含有鞣酸和果胶，空腹吃得多时，在胃酸作用下可能凝结成硬块，形成胃柿石。\n\n"
      "    橘子：含有较多的有机酸，空腹吃会刺激胃黏膜，让胃里泛酸、不舒服。\n\n"
      "    山楂：味道酸，能行气消食，空腹吃会使胃酸猛增，刺激胃黏膜，胃不好的人尤其要注意。\n\n"
      "    香蕉：含有较多的钾和镁，空腹吃得多会使血液中的镁骤然升高，对心血管产生抑制作用，不利于健康。",
  });
}

// presetRecords reads only the first four entries and writes an empty text for any missing index.
// A fifth text would be ignored, and three texts would leave the fourth article empty.
std::vector<std::string> getXYZSTextAndSizeArray() {
  return localized({
      "    久坐、久站之后，腰背部的肌肉长时间处于紧张状态，容易酸痛。每天做一做伸展运动，可以让紧绷的腰背"
      "肌肉放松下来。\n\n"
      "    方法：俯卧在垫子上，双手撑地，手臂伸直，慢慢抬起上半身，髋部尽量贴住地面，保持5秒钟，然后放松还"
      "原。动作要缓慢。运动后先休息一会儿，等呼吸平稳了再测量血压。",

      "    “飞燕式”练习能增强腰部肌肉的力量，让腰椎得到更好的支撑，减少腰部损伤。\n\n"
      "    方法：俯卧，双臂放在身体两侧，吸气时同时抬起头、上身、双臂和双腿，像燕子展翅一样，保持5秒钟，"
      "呼气时放松落下。\n\n"
      "    练习时如果感到腿部发麻或腰部疼痛，应立即停止，必要时请教医生。",

      "    腰部两侧常常酸胀的人，可以试试交叉抬腿的练习，它能锻炼腰侧的肌肉，让身体左右更加协调。\n\n"
      "    方法：俯卧，双腿伸直并交叉，双手垫在额下，慢慢把交叉的双腿向上抬起，稍停后放下，每次连续做10到"
      "18次。",

      "    桥式运动既能锻炼腰背部的肌肉，又能协调腹部肌肉的力量，是保护腰椎的好方法。\n\n"
      "    方法：仰卧，双膝弯曲，双脚平放在地面上，收紧腹部，慢慢把骨盆抬起，使肩、髋、膝大致成一条直线，"
      "保持片刻后放松落下。练完休息几分钟再测量血压，读数会更准确。",
  });
}

}  // namespace preset_articles
