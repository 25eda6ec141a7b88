#include "draw2d_gdiplus/gdiplus/startup.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/throw_exception.h"
#include "veru/string/string.h"


namespace draw2d_gdiplus
{


   namespace
   {


      GdiplusStartupInput * g_pgdiplusstartupinput = nullptr;
      GdiplusStartupOutput * g_pgdiplusstartupoutput = nullptr;
      ULONG_PTR g_ulptrGdiplusToken = 0;
      ULONG_PTR g_ulptrHookToken = 0;
      bool g_bHooked = false;
      int g_iGdiplusUsers = 0;
      gdiplus_call_counts g_gdipluscallcounts;


      void free_startup_state()
      {

         delete g_pgdiplusstartupinput;

         g_pgdiplusstartupinput = nullptr;

         delete g_pgdiplusstartupoutput;

         g_pgdiplusstartupoutput = nullptr;

         g_ulptrGdiplusToken = 0;

         g_ulptrHookToken = 0;

         g_bHooked = false;

      }


      void gdiplus_shutdown()
      {

         if (!g_pgdiplusstartupinput)
         {

            return;

         }

         if (g_bHooked && g_pgdiplusstartupoutput->NotificationUnhook)
         {

            g_pgdiplusstartupoutput->NotificationUnhook(g_ulptrHookToken);

         }

         GdiplusShutdown(g_ulptrGdiplusToken);

         g_gdipluscallcounts.m_iShutdown++;

         free_startup_state();

      }


   } // namespace


   void defer_gdiplus_startup(unsigned int uVersion)
   {

      if (g_pgdiplusstartupinput)
      {

         return;

      }

      g_pgdiplusstartupinput = new GdiplusStartupInput();

      g_pgdiplusstartupinput->GdiplusVersion = uVersion;

      g_pgdiplusstartupinput->DebugEventCallback = nullptr;

      g_pgdiplusstartupinput->SuppressBackgroundThread = TRUE;

      g_pgdiplusstartupinput->SuppressExternalCodecs = FALSE;

      g_pgdiplusstartupoutput = new GdiplusStartupOutput();

      *g_pgdiplusstartupoutput = {};

      g_ulptrGdiplusToken = 0;

      g_ulptrHookToken = 0;

      g_gdipluscallcounts.m_iStartup++;

      if (GdiplusStartup(&g_ulptrGdiplusToken, g_pgdiplusstartupinput, g_pgdiplusstartupoutput) != Ok)
      {

         ::output_debug_string("Gdiplus Failed to Startup. zv8 cannot continue.");

         // Nothing was started: no token to shut down, no hook to undo.
         free_startup_state();

         ::throw_plain_exception();

      }

      if (!g_pgdiplusstartupoutput->NotificationHook
         || g_pgdiplusstartupoutput->NotificationHook(&g_ulptrHookToken) != Ok)
      {

         ::output_debug_string("Gdiplus Failed to Hook. zv8 cannot continue.");

         GdiplusShutdown(g_ulptrGdiplusToken);

         g_gdipluscallcounts.m_iShutdown++;

         free_startup_state();

         ::throw_plain_exception();

      }

      g_bHooked = true;

   }


   bool is_gdiplus_started()
   {

      return g_pgdiplusstartupinput != nullptr;

   }


   void add_gdiplus_user()
   {

      g_iGdiplusUsers++;

   }


   void release_gdiplus_user()
   {

      if (g_iGdiplusUsers <= 0)
      {

         return;

      }

      g_iGdiplusUsers--;

      if (g_iGdiplusUsers == 0)
      {

         gdiplus_shutdown();

      }

   }


   gdiplus_call_counts gdiplus_calls()
   {

      return g_gdipluscallcounts;

   }


} // namespace draw2d_gdiplus
