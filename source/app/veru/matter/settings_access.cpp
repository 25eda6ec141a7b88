#include "veru/matter/settings_access.h"

#include <atomic>


namespace
{


   ::std::atomic < ::settings_access * > g_psettingsaccess{ nullptr };


} // namespace


settings_access::~settings_access() = default;


::settings_access * get_settings_access()
{

   return g_psettingsaccess.load();

}


void set_settings_access(::settings_access * psettingsaccess)
{

   g_psettingsaccess.store(psettingsaccess);

}
