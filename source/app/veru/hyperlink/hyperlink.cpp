#include "veru/hyperlink/hyperlink.h"

#include "veru/payload/payload.h"
#include "veru/platform/system.h"


hyperlink::hyperlink() = default;


hyperlink::~hyperlink() = default;


bool hyperlink::run()
{

   auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

   if (!psystem)
   {

      return false;

   }

   psystem->open_internet_link(m_strLink, m_strProfile, m_strTarget);

   return true;

}


::pointer < ::hyperlink > as_hyperlink(const ::payload & payload)
{

   return ::pointer < ::hyperlink >(dynamic_cast < ::hyperlink * >(payload.as_particle()));

}
