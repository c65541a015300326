// The refusals of one save, in the order they were found; no keys.
#pragma once

#include <memory>
#include <string_view>

#include "clsValidationError.h"
#include "vb/Collection.h"

class colValidationErrors {
public:
    // Appends a refusal holding the three texts trimmed of blanks.
    void Add(std::string_view ClassProperty, std::string_view FailReason, std::string_view FailDescription);

    long Count() const { return errors_.Count(); }
    // By position from 1; a position outside the list raises error 9.
    const std::shared_ptr<clsValidationError>& Item(long index) const { return errors_.Item(index); }

    auto begin() const { return errors_.begin(); }
    auto end() const { return errors_.end(); }

private:
    vb::Collection<std::shared_ptr<clsValidationError>> errors_;
};
