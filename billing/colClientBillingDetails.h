// colClientBillingDetails: billing records keyed by client ("C42" for
// client 42), in the order they were added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "billing/clsClientBillingDetail.h"
#include "vb/Collection.h"

namespace QX_Billing {

class colClientBillingDetails {
public:
    static std::string Key_Of(std::int32_t client_id) { return "C" + std::to_string(client_id); }

    // The record of a client; 5 when none is stored under its key.
    const std::shared_ptr<clsClientBillingDetail>& Item(std::int32_t client_id) const {
        return list_.Item(Key_Of(client_id));
    }
    // 9 outside 1..Count.
    const std::shared_ptr<clsClientBillingDetail>& ItemByIndex(long position) const { return list_.Item(position); }
    long Count() const { return list_.Count(); }
    void Remove(std::string_view key) { list_.Remove(key); }
    void Remove(long position) { list_.Remove(position); }

    // Not among the published members, which add nothing: the way records
    // get in, under the key of their ClientID (457 when it is taken).
    void Add(std::shared_ptr<clsClientBillingDetail> record) {
        const std::string key = Key_Of(record->ClientID);
        list_.Add(std::move(record), key);
    }

    // NewEnum
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    vb::Collection<std::shared_ptr<clsClientBillingDetail>> list_;
};

}  // namespace QX_Billing
