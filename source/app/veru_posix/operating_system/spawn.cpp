#include "veru_posix/operating_system/spawn.h"

#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <vector>


extern char ** environ;


namespace veru_posix
{


   namespace
   {


      class file_actions
      {
      public:

         posix_spawn_file_actions_t m_actions;

         file_actions() { ::posix_spawn_file_actions_init(&m_actions); }
         ~file_actions() { ::posix_spawn_file_actions_destroy(&m_actions); }

      };


   } // namespace


   int spawn(const ::string_array & straArguments, int iOutput, const char * pszDirectory)
   {

      if (straArguments.is_empty())
      {

         return -1;

      }

      std::vector < char * > argv;

      for (auto & str : straArguments)
      {

         argv.push_back((char *) str.c_str());

      }

      argv.push_back(nullptr);

      file_actions actions;

      if (iOutput >= 0)
      {

         ::posix_spawn_file_actions_addopen(&actions.m_actions, 0, "/dev/null", O_RDONLY, 0);

         ::posix_spawn_file_actions_adddup2(&actions.m_actions, iOutput, 1);

         ::posix_spawn_file_actions_addopen(&actions.m_actions, 2, "/dev/null", O_WRONLY, 0);

      }

      if (pszDirectory && *pszDirectory)
      {

         ::posix_spawn_file_actions_addchdir_np(&actions.m_actions, pszDirectory);

      }

      pid_t pid = -1;

      if (::posix_spawnp(&pid, argv[0], &actions.m_actions, nullptr, argv.data(), environ) != 0)
      {

         return -1;

      }

      return pid;

   }


} // namespace veru_posix
