#pragma once


#include "veru/object/pointer.h"
#include "veru/string/string.h"


struct HIMC__;
namespace user { class interaction; }


namespace windowing_win32
{


   // The input-method context of one element's window, held while the element composes text.
   class imm_context
   {
   public:


      ::pointer < ::user::interaction > m_pinteraction;
      ::HIMC__ * m_himc = nullptr;


      explicit imm_context(::user::interaction * pinteraction);
      ~imm_context();

      imm_context(const imm_context &) = delete;
      imm_context & operator = (const imm_context &) = delete;


      // The composition text of the index (a GCS_* value) in UTF-8; empty without one.
      static ::string get_composition_string(::HIMC__ * himc, int iIndex);


   protected:


      void * window_handle() const;


   };


} // namespace windowing_win32
