#include "veru/hyperlink/hyperlink.h"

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
