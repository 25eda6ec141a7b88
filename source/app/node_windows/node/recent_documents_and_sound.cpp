#include "node_windows/node/veru_windows_node.h"
#include "node_windows/node/recent_documents_queue.h"

#include "veru/file/path.h"
#include "veru/platform/context.h"
#include "veru/text/wide_path.h"

#include <windows.h>
#include <mmsystem.h>


namespace veru_windows
{


   ::wstring node::local_wide_path(const ::file::path & path)
   {

      auto pcontext = dynamic_cast < ::platform::context * >(get_context());

      ::string str(pcontext ? pcontext->resolve_path(path) : path);

      return ::wide_path::from_utf8_normalized(str.c_str());

   }


   void node::add_to_recent_documents(const ::file::path & path)
   {

      auto wstrPath = local_wide_path(path);

      if (wstrPath.is_empty() || ::GetFileAttributesW(wstrPath.c_str()) == INVALID_FILE_ATTRIBUTES)
      {

         return;

      }

      m_precentdocumentsqueue->add(std::wstring(wstrPath.c_str()));

   }


   void node::play_sound(const ::file::path & path)
   {

      call_play_sound(local_wide_path(path), SND_FILENAME | SND_ASYNC);

   }


   bool node::call_play_sound(const ::wstring & wstrPath, unsigned int uFlags)
   {

      return ::PlaySoundW(wstrPath.c_str(), nullptr, uFlags) != FALSE;

   }


} // namespace veru_windows
