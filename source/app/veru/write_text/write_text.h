#pragma once


#include "veru/collection/pair_map.h"
#include "veru/department/department.h"
#include "veru/string/string.h"


struct critical_section;


namespace write_text
{


   class internal_font;


   // The text service department; the platforms' implementations derive from it.
   class write_text :
      virtual public ::veru::department
   {
   public:


      // Held by the rich text layout for its whole run.
      ::critical_section * m_pcriticalsection = nullptr;
      // Private fonts by font file path, loaded on first request.
      ::pair_map < ::string, ::pointer < ::write_text::internal_font > > m_mapinternalfont;


      write_text();
      ~write_text() override;


      void lock_text();
      void unlock_text();

      // A copy of the text.
      virtual ::string text_hook(const ::string & str);

      // The private font of the file, made through the context's factory and loaded from the
      // file's bytes on first request; null when it cannot be made.
      virtual ::write_text::internal_font * private_font(::particle * pparticleContext, const ::string & strPath);


   };


   // Holds the text department's lock for a scope; nothing without a department.
   class write_text_lock
   {
   public:


      ::write_text::write_text * m_pwritetext;


      explicit write_text_lock(::write_text::write_text * pwritetext) : m_pwritetext(pwritetext) { if (m_pwritetext) m_pwritetext->lock_text(); }
      ~write_text_lock() { if (m_pwritetext) m_pwritetext->unlock_text(); }

      write_text_lock(const write_text_lock &) = delete;
      write_text_lock & operator = (const write_text_lock &) = delete;


   };


} // namespace write_text
