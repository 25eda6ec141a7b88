#include "veru/write_text/write_text.h"
#include "veru/factory/construct.h"
#include "veru/file/file_system.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/memory.h"
#include "veru/platform/system.h"
#include "veru/write_text/internal_font.h"


namespace write_text
{


   write_text::write_text()
   {

      new_critical_section(&m_pcriticalsection);

   }


   write_text::~write_text()
   {

      m_mapinternalfont.clear();

      delete_critical_section(m_pcriticalsection);

   }


   void write_text::lock_text()
   {

      enter_critical_section(m_pcriticalsection);

   }


   void write_text::unlock_text()
   {

      leave_critical_section(m_pcriticalsection);

   }


   ::string write_text::text_hook(const ::string & str)
   {

      return str;

   }


   ::write_text::internal_font * write_text::private_font(::particle * pparticleContext, const ::string & strPath)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      auto & pinternalfont = m_mapinternalfont[strPath];

      if (pinternalfont)
      {

         return pinternalfont;

      }

      auto pparticle = pparticleContext ? pparticleContext : (::particle *) this;

      ::factory::__øconstruct(pparticle, pparticle->factory_map(), pinternalfont);

      auto psystem = ::platform::current_system();

      auto pfilesystem = psystem ? psystem->file_system() : nullptr;

      ::memory memory;

      if (pfilesystem)
      {

         memory = pfilesystem->safe_as_memory(strPath);

      }

      if (memory.size() > 0)
      {

         pinternalfont->load_from_memory(memory);

      }

      return pinternalfont;

   }


} // namespace write_text
