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


      bool m_bFileSystemRoots = true;
      bool m_bImage = true;
      bool m_bDocument = true;
      bool m_bMusic = true;
      bool m_bDownload = true;
      bool m_bOption6 = false;
      bool m_bSpecialFolder = false;
      bool m_bOneDrive = true;
      bool m_bDropbox = true;
      bool m_bVideo = true;
      bool m_bDesktop = true;
      ::string m_strOptionA;
      ::string m_strSpecialFolderTitle;
      ::string_array m_straOptionA;
      ::string_array m_straOptionB;


   };


} // namespace filesystem
