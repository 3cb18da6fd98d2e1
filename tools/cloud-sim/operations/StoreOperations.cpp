// The online store of the "storeapi" group: its host, products, the cart, orders (paged by time), payment,
// cancellation and return, addresses, tracking, shipping methods, states, services and wallet payments. The
// account operations name the account under "UserEmail".

#include <openssl/sha.h>

#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {
namespace {

constexpr const char* kGroup = "storeapi";

// The store names the account under "UserEmail".
template <class Answer>
SimOperation storeAccount(Answer answer) {
  return signedInOperation(answer, "UserEmail");
}

// Built once on the first call and shared by ProductList and ProductInfo, so both see the same two
// products.
const nlohmann::json& products() {
  static const nlohmann::json list = nlohmann::json::array(
      {{{"ProductId", "KA10L"}, {"Name", "KA10L"}, {"Price", 399}, {"PriceUnit", "CNY"}},
       {{"ProductId", "CUFF-L"}, {"Name", "Cuff L"}, {"Price", 59}, {"PriceUnit", "CNY"}}});
  return list;
}

// A change of one of the account's orders, named by "OrderId".
template <class Change>
SimOperation onOrder(Change change) {
  // Looks the order up by "OrderId" among this account's orders only and applies `change` to it in
  // place. An unknown id, or another account's id, yields kNoSuchItem.
  return storeAccount([change](const SimForm& form, SimContext& context, const SimAccount& account) {
    bool found = context.store.changeItem(account.id, "order", "OrderId", formField(form, "OrderId"),
                                          [&](nlohmann::json& order) { change(form, order); });
    return found ? SimReply::success(nlohmann::json::object()) : SimReply::failure(SimCode::kNoSuchItem);
  });
}

SimReply upOrder(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json order = formJson(form, "UploadData");
  // Anything but a JSON object is refused before a number is drawn.
  if (!order.is_object()) return SimReply::failure(SimCode::kNotAllowed);
  std::int64_t number = context.store.nextNumber();
  // The id joins the account id and the drawn number: account 7 with number 3 gives "O7-3". The
  // reply hands back both the id and TS so the client can keep them.
  order["OrderId"] = "O" + std::to_string(account.id) + "-" + std::to_string(number);
  // Orders are paged by this time, so no two share one.
  order["TS"] = 1434326400000 + number;
  order["Status"] = "new";
  context.store.addItem(account.id, "order", order);
  return SimReply::success({{"OrderId", order["OrderId"]}, {"TS", order["TS"]}});
}

SimReply downloadOrders(const SimForm& form, SimContext& context, const SimAccount& account) {
  // The form's "TS" and "PageSize" go to pageAfter, which pages by the "TS" that upOrder gives
  // each order.
  SimPage page = pageAfter(context.store.items(account.id, "order"), formInteger(form, "TS"),
                           formInteger(form, "PageSize"));
  return SimReply::success(
      {{"LeftNumber", page.left}, {"TS", page.ts}, {"UserId", account.id}, {"Data", page.data}});
}

// Lower-case hex of the SHA-256 digest. Each digest byte gives its high nibble, then its low one,
// so 0x3a becomes "3a" and the result has twice as many characters as the digest has bytes.
std::string sha256Hex(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : digest) {
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out;
}

}  // namespace

void registerStoreOperations(SimOperations& operations) {
  // Needs no sign-in and answers with the server's own address.
  operations.add(kGroup, "GetWebSite", [](const SimForm&, SimContext& context) {
    return SimReply::success({{"UrlVar", context.selfUrl}});
  });
  operations.add(kGroup, "ProductList",
                 [](const SimForm&, SimContext&) { return SimReply::success(products()); });
  // Matches the form's "ProductId" exactly against the fixed list; needs no sign-in.
  operations.add(kGroup, "ProductInfo", [](const SimForm& form, SimContext&) {
    for (const nlohmann::json& product : products())
      if (product["ProductId"] == formField(form, "ProductId")) return SimReply::success(product);
    return SimReply::failure(SimCode::kNoSuchItem);
  });
  operations.add(kGroup, "UpCart",
                 storeAccount([](const SimForm& form, SimContext& context, const SimAccount& account) {
                   // The cart is replaced whole by the uploaded array, so an empty array empties
                   // it. A non-array is refused before the store is touched.
                   nlohmann::json cart = formJson(form, "UploadData");
                   if (!cart.is_array()) return SimReply::failure(SimCode::kNotAllowed);
                   context.store.replaceItems(account.id, "cart", cart);
                   return SimReply::success(nlohmann::json::object());
                 }));
  operations.add(kGroup, "DownloadCart",
                 storeAccount([](const SimForm& form, SimContext& context, const SimAccount& account) {
                   // The coupon code is only echoed back; it changes nothing in the items.
                   return SimReply::success({{"Couponcode", formField(form, "Couponcode")},
                                             {"Items", context.store.items(account.id, "cart")}});
                 }));
  operations.add(kGroup, "UpOrder", storeAccount(upOrder));
  operations.add(kGroup, "DownloadOrder", storeAccount(downloadOrders));
  operations.add(kGroup, "Payment", onOrder([](const SimForm& form, nlohmann::json& order) {
                   order["Status"] = "paid";
                   order["TransactionId"] = formField(form, "TransactionId");
                 }));
  // The status becomes whatever "DeleteOrCancle" holds, unchecked, with the reason stored beside
  // it.
  operations.add(kGroup, "CancleOrder", onOrder([](const SimForm& form, nlohmann::json& order) {
                   order["Status"] = formField(form, "DeleteOrCancle");
                   order["Reason"] = formField(form, "Reason");
                 }));
  operations.add(kGroup, "ReturnProduct", onOrder([](const SimForm& form, nlohmann::json& order) {
                   // Stores the uploaded JSON as it comes, whatever its kind, under "Returned";
                   // the status is left alone.
                   order["Returned"] = formJson(form, "UploadData");
                 }));
  operations.add(kGroup, "UpAddress",
                 storeAccount([](const SimForm& form, SimContext& context, const SimAccount& account) {
                   // Like the cart, the address list is replaced whole.
                   nlohmann::json addresses = formJson(form, "UploadData");
                   if (!addresses.is_array()) return SimReply::failure(SimCode::kNotAllowed);
                   context.store.replaceItems(account.id, "address", addresses);
                   return SimReply::success(nlohmann::json::object());
                 }));
  operations.add(kGroup, "DownLoadAddress",
                 storeAccount([](const SimForm&, SimContext& context, const SimAccount& account) {
                   return SimReply::success({{"AddresItem", context.store.items(account.id, "address")}});
                 }));
  operations.add(kGroup, "Tracking", [](const SimForm& form, SimContext&) {
    // Looks up no order: any non-empty "OrderId", known or not, is reported as in transit, and no
    // sign-in is needed.
    if (formField(form, "OrderId").empty()) return SimReply::failure(SimCode::kNoSuchItem);
    return SimReply::success({{"OrderId", formField(form, "OrderId")}, {"Status", "in transit"}});
  });
  operations.add(
      kGroup, "DownLoadShippingMethod", storeAccount([](const SimForm& form, SimContext&, const SimAccount&) {
        // One fixed express method at price 10, tagged with the address id the client sent.
        return SimReply::success(nlohmann::json::array(
            {{{"AppAdressId", formField(form, "AppAdressId")}, {"Method", "express"}, {"Price", 10}}}));
      }));
  operations.add(kGroup, "DownloadStateProvince", [](const SimForm&, SimContext&) {
    return SimReply::success(nlohmann::json::array({"北京", "上海", "广东"}));
  });
  operations.add(kGroup, "DownloadService", [](const SimForm&, SimContext&) {
    return SimReply::success(nlohmann::json::array({{{"Service", "repair"}}, {{"Service", "return"}}}));
  });
  operations.add(kGroup, "ApplePayEncryption", [](const SimForm& form, SimContext&) {
    // The answer is the SHA-256 hex of the pay info, so the same input always gives the same
    // answer. Empty pay info is refused.
    if (formField(form, "PayInfo").empty()) return SimReply::failure(SimCode::kNotAllowed);
    return SimReply::success({{"Encryption", sha256Hex(formField(form, "PayInfo"))}});
  });
}

}  // namespace cloudsim
