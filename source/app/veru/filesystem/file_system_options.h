#pragma once


#include "veru/object/particle.h"
#include "veru/string_array/string_array.h"


namespace filesystem
{


   // The file-system options an application object keeps for its lifetime; readers use the
   // fields directly.
   class file_system_options :
      virtual public ::particle
   {
   public:


      bool m_bOption1 = true;
      bool m_bOption2 = true;
      bool m_bOption3 = true;
      bool m_bOption4 = true;
      bool m_bOption5 = true;
      bool m_bOption6 = false;
      bool m_bOption7 = false;
      bool m_bOption8 = true;
      bool m_bOption9 = true;
      bool m_bOption10 = true;
      bool m_bOption11 = true;
      ::string m_strOptionA;
      ::string m_strOptionB;
      ::string_array m_straOptionA;
      ::string_array m_straOptionB;


   };


} // namespace filesystem
