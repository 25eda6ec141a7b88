#include "veru/write_text/font_enumeration.h"

#include "veru/exception/interface_only.h"
#include "veru/synchronization/happening.h"


namespace write_text
{


   font_enumeration::font_enumeration() :
      m_phappeningComplete(::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening()))
   {

   }


   font_enumeration::~font_enumeration() = default;


   void font_enumeration::update()
   {

      m_phappeningComplete->reset_happening();

      // Set however the listing ends, so that nobody waits for ever.
      try
      {

         on_enumerate_fonts();

      }
      catch (...)
      {

         m_phappeningComplete->set_happening();

         throw;

      }

      m_phappeningComplete->set_happening();

   }


   bool font_enumeration::on_enumerate_fonts()
   {

      throw ::interface_only();

   }


} // namespace write_text
