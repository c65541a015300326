// The client session's few rules: a resource's group, and a status line
// that may be missing (a window made without a main window).
#include "Client_Session.h"

#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsResource.h"
#include "vb/Convert.h"
#include "vb/Error.h"

void Client_Session::User(long id, std::string name) {
    user_id_ = id;
    user_name_ = std::move(name);
}

long Client_Session::ResourceGroupID() const {
    if (!resource_) return 0;
    return vb::CLng(resource_->ResourceGroupId);
}

void Client_Session::Resource(long id, std::shared_ptr<clsResource> resource) {
    resource_id_ = id;
    resource_ = std::move(resource);
}

clsSystemManager& Client_Session::System_Manager() const {
    if (!Services().SystemManager) vb::Raise(vb::vbErrObjectNotSet, kClient_Name, "The client has no system manager.");
    return *Services().SystemManager;
}

void Client_Session::Status_Text(const QString& text) const {
    if (!status_bar_) return;
    status_bar_->Panel_Text(1, text);
    status_bar_->Refresh();
}

QString Client_Session::Status_Text() const { return status_bar_ ? status_bar_->Panel_Text(1) : QString(); }
