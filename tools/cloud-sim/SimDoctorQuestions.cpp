#include "tools/cloud-sim/SimDoctorQuestions.h"

namespace cloudsim {

std::string doctorQuestionsPage() {
  return R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>家庭医生常见问题</title></head>
<body>
<h3>家庭医生可以帮我做什么？</h3>
<p>解答日常常见病、用药和体检报告的疑问，并在您的血压异常时电话联系您。</p>
<h3>怎样联系我的家庭医生？</h3>
<p>在“家庭医生”页面点击呼叫按钮，即可拨打家庭医生服务电话。</p>
<h3>服务卡激活后多久可以使用？</h3>
<p>激活成功后即可使用，服务期内不限咨询次数。</p>
</body></html>
)";
}

}  // namespace cloudsim
