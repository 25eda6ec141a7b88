#include "windowing_win32/windowing/monitor.h"
#include "windowing_win32/windowing/monitor_control.h"

#include <windows.h>
#include <highlevelmonitorconfigurationapi.h>

#include <algorithm>
#include <cmath>


namespace windowing_win32
{


   namespace
   {


      constexpr unsigned int MONITOR_SETTLE_MILLISECONDS = 500;

      constexpr unsigned int COLOR_TABLE_FIRST_KELVIN = 1000;

      constexpr unsigned int COLOR_TABLE_LAST_KELVIN = 25100;


      // The white of a black body every 100 K, as red, green and blue factors, (1, 1, 1) at 6500 K:
      // through the standard observer into sRGB, fitted to the reference rows.
      constexpr float COLOR_TEMPERATURE_TABLE[][3] =
      {
         { 1.0f, 0.181727f, 0.0f }, // 1000
         { 1.0f, 0.247551f, 0.0f }, // 1100
         { 1.0f, 0.301068f, 0.0f }, // 1200
         { 1.0f, 0.346981f, 0.0f }, // 1300
         { 1.0f, 0.387341f, 0.0f }, // 1400
         { 1.0f, 0.423228f, 0.0f }, // 1500
         { 1.0f, 0.455592f, 0.0f }, // 1600
         { 1.0f, 0.485259f, 0.0f }, // 1700
         { 1.0f, 0.51264f, 0.0f }, // 1800
         { 1.0f, 0.538047f, 0.0f }, // 1900
         { 1.0f, 0.561727f, 0.0839513f }, // 2000
         { 1.0f, 0.583877f, 0.139648f }, // 2100
         { 1.0f, 0.604658f, 0.183427f }, // 2200
         { 1.0f, 0.624207f, 0.221639f }, // 2300
         { 1.0f, 0.642639f, 0.25646f }, // 2400
         { 1.0f, 0.660052f, 0.288912f }, // 2500
         { 1.0f, 0.676532f, 0.319557f }, // 2600
         { 1.0f, 0.692155f, 0.348735f }, // 2700
         { 1.0f, 0.706985f, 0.376673f }, // 2800
         { 1.0f, 0.721083f, 0.403527f }, // 2900
         { 1.0f, 0.7345f, 0.429409f }, // 3000
         { 1.0f, 0.747284f, 0.454408f }, // 3100
         { 1.0f, 0.759477f, 0.47859f }, // 3200
         { 1.0f, 0.771119f, 0.502011f }, // 3300
         { 1.0f, 0.782246f, 0.524716f }, // 3400
         { 1.0f, 0.792889f, 0.546745f }, // 3500
         { 1.0f, 0.803078f, 0.568131f }, // 3600
         { 1.0f, 0.812842f, 0.588904f }, // 3700
         { 1.0f, 0.822206f, 0.609091f }, // 3800
         { 1.0f, 0.831194f, 0.628718f }, // 3900
         { 1.0f, 0.839828f, 0.647805f }, // 4000
         { 1.0f, 0.848129f, 0.666375f }, // 4100
         { 1.0f, 0.856116f, 0.684447f }, // 4200
         { 1.0f, 0.863808f, 0.702038f }, // 4300
         { 1.0f, 0.871222f, 0.719167f }, // 4400
         { 1.0f, 0.878374f, 0.73585f }, // 4500
         { 1.0f, 0.88528f, 0.752103f }, // 4600
         { 1.0f, 0.891954f, 0.76794f }, // 4700
         { 1.0f, 0.898411f, 0.783376f }, // 4800
         { 1.0f, 0.904663f, 0.798425f }, // 4900
         { 1.0f, 0.910722f, 0.813101f }, // 5000
         { 1.0f, 0.916602f, 0.827415f }, // 5100
         { 1.0f, 0.922313f, 0.841381f }, // 5200
         { 1.0f, 0.927866f, 0.85501f }, // 5300
         { 1.0f, 0.933272f, 0.868315f }, // 5400
         { 1.0f, 0.93854f, 0.881305f }, // 5500
         { 1.0f, 0.944017f, 0.89406f }, // 5600
         { 1.0f, 0.94996f, 0.906643f }, // 5700
         { 1.0f, 0.95625f, 0.919045f }, // 5800
         { 1.0f, 0.962766f, 0.931253f }, // 5900
         { 1.0f, 0.969386f, 0.943257f }, // 6000
         { 1.0f, 0.975989f, 0.955045f }, // 6100
         { 1.0f, 0.982454f, 0.966605f }, // 6200
         { 1.0f, 0.988659f, 0.977925f }, // 6300
         { 1.0f, 0.994481f, 0.988992f }, // 6400
         { 1.0f, 1.0f, 1.0f }, // 6500
         { 0.989479f, 0.993487f, 1.0f }, // 6600
         { 0.979432f, 0.987241f, 1.0f }, // 6700
         { 0.969774f, 0.981214f, 1.0f }, // 6800
         { 0.96049f, 0.975401f, 1.0f }, // 6900
         { 0.951567f, 0.969795f, 1.0f }, // 7000
         { 0.942991f, 0.96439f, 1.0f }, // 7100
         { 0.93475f, 0.959182f, 1.0f }, // 7200
         { 0.926835f, 0.954167f, 1.0f }, // 7300
         { 0.919237f, 0.94934f, 1.0f }, // 7400
         { 0.911947f, 0.9447f, 1.0f }, // 7500
         { 0.904934f, 0.940225f, 1.0f }, // 7600
         { 0.898164f, 0.935892f, 1.0f }, // 7700
         { 0.891625f, 0.931694f, 1.0f }, // 7800
         { 0.885307f, 0.927626f, 1.0f }, // 7900
         { 0.8792f, 0.923684f, 1.0f }, // 8000
         { 0.873293f, 0.91986f, 1.0f }, // 8100
         { 0.867579f, 0.916152f, 1.0f }, // 8200
         { 0.862048f, 0.912553f, 1.0f }, // 8300
         { 0.856692f, 0.909061f, 1.0f }, // 8400
         { 0.851506f, 0.90567f, 1.0f }, // 8500
         { 0.84648f, 0.902378f, 1.0f }, // 8600
         { 0.841608f, 0.899181f, 1.0f }, // 8700
         { 0.836885f, 0.896075f, 1.0f }, // 8800
         { 0.832305f, 0.893056f, 1.0f }, // 8900
         { 0.82786f, 0.890123f, 1.0f }, // 9000
         { 0.823548f, 0.887272f, 1.0f }, // 9100
         { 0.819361f, 0.884501f, 1.0f }, // 9200
         { 0.815296f, 0.881807f, 1.0f }, // 9300
         { 0.811348f, 0.879187f, 1.0f }, // 9400
         { 0.807512f, 0.876639f, 1.0f }, // 9500
         { 0.803785f, 0.874161f, 1.0f }, // 9600
         { 0.800163f, 0.871752f, 1.0f }, // 9700
         { 0.796641f, 0.869408f, 1.0f }, // 9800
         { 0.793217f, 0.867128f, 1.0f }, // 9900
         { 0.789887f, 0.864911f, 1.0f }, // 10000
         { 0.786645f, 0.862751f, 1.0f }, // 10100
         { 0.783484f, 0.860641f, 1.0f }, // 10200
         { 0.780402f, 0.858582f, 1.0f }, // 10300
         { 0.777397f, 0.85657f, 1.0f }, // 10400
         { 0.774464f, 0.854605f, 1.0f }, // 10500
         { 0.771603f, 0.852685f, 1.0f }, // 10600
         { 0.76881f, 0.850808f, 1.0f }, // 10700
         { 0.766084f, 0.848973f, 1.0f }, // 10800
         { 0.763421f, 0.847179f, 1.0f }, // 10900
         { 0.760821f, 0.845424f, 1.0f }, // 11000
         { 0.75828f, 0.843708f, 1.0f }, // 11100
         { 0.755797f, 0.842028f, 1.0f }, // 11200
         { 0.75337f, 0.840385f, 1.0f }, // 11300
         { 0.750998f, 0.838776f, 1.0f }, // 11400
         { 0.748678f, 0.837201f, 1.0f }, // 11500
         { 0.746409f, 0.83566f, 1.0f }, // 11600
         { 0.744189f, 0.83415f, 1.0f }, // 11700
         { 0.742018f, 0.832671f, 1.0f }, // 11800
         { 0.739892f, 0.831222f, 1.0f }, // 11900
         { 0.737812f, 0.829802f, 1.0f }, // 12000
         { 0.735776f, 0.828411f, 1.0f }, // 12100
         { 0.733781f, 0.827047f, 1.0f }, // 12200
         { 0.731829f, 0.825711f, 1.0f }, // 12300
         { 0.729916f, 0.8244f, 1.0f }, // 12400
         { 0.728041f, 0.823115f, 1.0f }, // 12500
         { 0.726205f, 0.821854f, 1.0f }, // 12600
         { 0.724405f, 0.820618f, 1.0f }, // 12700
         { 0.722641f, 0.819405f, 1.0f }, // 12800
         { 0.720912f, 0.818215f, 1.0f }, // 12900
         { 0.719216f, 0.817047f, 1.0f }, // 13000
         { 0.717553f, 0.815901f, 1.0f }, // 13100
         { 0.715922f, 0.814776f, 1.0f }, // 13200
         { 0.714322f, 0.813672f, 1.0f }, // 13300
         { 0.712752f, 0.812587f, 1.0f }, // 13400
         { 0.711212f, 0.811523f, 1.0f }, // 13500
         { 0.7097f, 0.810477f, 1.0f }, // 13600
         { 0.708216f, 0.80945f, 1.0f }, // 13700
         { 0.70676f, 0.808441f, 1.0f }, // 13800
         { 0.705329f, 0.80745f, 1.0f }, // 13900
         { 0.703925f, 0.806476f, 1.0f }, // 14000
         { 0.702546f, 0.805519f, 1.0f }, // 14100
         { 0.701191f, 0.804579f, 1.0f }, // 14200
         { 0.69986f, 0.803655f, 1.0f }, // 14300
         { 0.698552f, 0.802747f, 1.0f }, // 14400
         { 0.697268f, 0.801854f, 1.0f }, // 14500
         { 0.696005f, 0.800976f, 1.0f }, // 14600
         { 0.694764f, 0.800113f, 1.0f }, // 14700
         { 0.693544f, 0.799264f, 1.0f }, // 14800
         { 0.692345f, 0.798429f, 1.0f }, // 14900
         { 0.691166f, 0.797608f, 1.0f }, // 15000
         { 0.690007f, 0.796801f, 1.0f }, // 15100
         { 0.688866f, 0.796006f, 1.0f }, // 15200
         { 0.687745f, 0.795225f, 1.0f }, // 15300
         { 0.686642f, 0.794456f, 1.0f }, // 15400
         { 0.685556f, 0.7937f, 1.0f }, // 15500
         { 0.684488f, 0.792956f, 1.0f }, // 15600
         { 0.683438f, 0.792223f, 1.0f }, // 15700
         { 0.682404f, 0.791503f, 1.0f }, // 15800
         { 0.681386f, 0.790793f, 1.0f }, // 15900
         { 0.680384f, 0.790095f, 1.0f }, // 16000
         { 0.679398f, 0.789407f, 1.0f }, // 16100
         { 0.678426f, 0.78873f, 1.0f }, // 16200
         { 0.67747f, 0.788062f, 1.0f }, // 16300
         { 0.676528f, 0.787405f, 1.0f }, // 16400
         { 0.6756f, 0.786756f, 1.0f }, // 16500
         { 0.674686f, 0.786117f, 1.0f }, // 16600
         { 0.673786f, 0.785487f, 1.0f }, // 16700
         { 0.672898f, 0.784866f, 1.0f }, // 16800
         { 0.672024f, 0.784254f, 1.0f }, // 16900
         { 0.671162f, 0.78365f, 1.0f }, // 17000
         { 0.670313f, 0.783055f, 1.0f }, // 17100
         { 0.669476f, 0.782468f, 1.0f }, // 17200
         { 0.668651f, 0.781889f, 1.0f }, // 17300
         { 0.667837f, 0.781318f, 1.0f }, // 17400
         { 0.667035f, 0.780755f, 1.0f }, // 17500
         { 0.666245f, 0.780199f, 1.0f }, // 17600
         { 0.665465f, 0.779651f, 1.0f }, // 17700
         { 0.664696f, 0.77911f, 1.0f }, // 17800
         { 0.663937f, 0.778576f, 1.0f }, // 17900
         { 0.663189f, 0.778049f, 1.0f }, // 18000
         { 0.662451f, 0.777529f, 1.0f }, // 18100
         { 0.661722f, 0.777016f, 1.0f }, // 18200
         { 0.661004f, 0.77651f, 1.0f }, // 18300
         { 0.660295f, 0.77601f, 1.0f }, // 18400
         { 0.659595f, 0.775516f, 1.0f }, // 18500
         { 0.658905f, 0.775029f, 1.0f }, // 18600
         { 0.658223f, 0.774548f, 1.0f }, // 18700
         { 0.657551f, 0.774073f, 1.0f }, // 18800
         { 0.656887f, 0.773604f, 1.0f }, // 18900
         { 0.656231f, 0.773141f, 1.0f }, // 19000
         { 0.655584f, 0.772683f, 1.0f }, // 19100
         { 0.654945f, 0.772231f, 1.0f }, // 19200
         { 0.654314f, 0.771785f, 1.0f }, // 19300
         { 0.65369f, 0.771344f, 1.0f }, // 19400
         { 0.653075f, 0.770908f, 1.0f }, // 19500
         { 0.652467f, 0.770478f, 1.0f }, // 19600
         { 0.651866f, 0.770053f, 1.0f }, // 19700
         { 0.651273f, 0.769633f, 1.0f }, // 19800
         { 0.650686f, 0.769217f, 1.0f }, // 19900
         { 0.650107f, 0.768807f, 1.0f }, // 20000
         { 0.649535f, 0.768402f, 1.0f }, // 20100
         { 0.648969f, 0.768001f, 1.0f }, // 20200
         { 0.64841f, 0.767605f, 1.0f }, // 20300
         { 0.647857f, 0.767213f, 1.0f }, // 20400
         { 0.647311f, 0.766826f, 1.0f }, // 20500
         { 0.646771f, 0.766444f, 1.0f }, // 20600
         { 0.646237f, 0.766065f, 1.0f }, // 20700
         { 0.64571f, 0.765691f, 1.0f }, // 20800
         { 0.645188f, 0.765321f, 1.0f }, // 20900
         { 0.644672f, 0.764956f, 1.0f }, // 21000
         { 0.644161f, 0.764594f, 1.0f }, // 21100
         { 0.643656f, 0.764236f, 1.0f }, // 21200
         { 0.643157f, 0.763883f, 1.0f }, // 21300
         { 0.642663f, 0.763533f, 1.0f }, // 21400
         { 0.642175f, 0.763187f, 1.0f }, // 21500
         { 0.641691f, 0.762845f, 1.0f }, // 21600
         { 0.641213f, 0.762506f, 1.0f }, // 21700
         { 0.640739f, 0.762171f, 1.0f }, // 21800
         { 0.640271f, 0.76184f, 1.0f }, // 21900
         { 0.639807f, 0.761512f, 1.0f }, // 22000
         { 0.639349f, 0.761187f, 1.0f }, // 22100
         { 0.638894f, 0.760866f, 1.0f }, // 22200
         { 0.638445f, 0.760548f, 1.0f }, // 22300
         { 0.638f, 0.760234f, 1.0f }, // 22400
         { 0.637559f, 0.759923f, 1.0f }, // 22500
         { 0.637122f, 0.759615f, 1.0f }, // 22600
         { 0.63669f, 0.75931f, 1.0f }, // 22700
         { 0.636262f, 0.759009f, 1.0f }, // 22800
         { 0.635838f, 0.75871f, 1.0f }, // 22900
         { 0.635418f, 0.758414f, 1.0f }, // 23000
         { 0.635002f, 0.758122f, 1.0f }, // 23100
         { 0.63459f, 0.757832f, 1.0f }, // 23200
         { 0.634182f, 0.757545f, 1.0f }, // 23300
         { 0.633777f, 0.757261f, 1.0f }, // 23400
         { 0.633376f, 0.75698f, 1.0f }, // 23500
         { 0.632978f, 0.756702f, 1.0f }, // 23600
         { 0.632584f, 0.756426f, 1.0f }, // 23700
         { 0.632194f, 0.756153f, 1.0f }, // 23800
         { 0.631807f, 0.755883f, 1.0f }, // 23900
         { 0.631423f, 0.755615f, 1.0f }, // 24000
         { 0.631043f, 0.755349f, 1.0f }, // 24100
         { 0.630665f, 0.755087f, 1.0f }, // 24200
         { 0.630291f, 0.754826f, 1.0f }, // 24300
         { 0.62992f, 0.754569f, 1.0f }, // 24400
         { 0.629552f, 0.754313f, 1.0f }, // 24500
         { 0.629187f, 0.75406f, 1.0f }, // 24600
         { 0.628824f, 0.75381f, 1.0f }, // 24700
         { 0.628465f, 0.753561f, 1.0f }, // 24800
         { 0.628108f, 0.753315f, 1.0f }, // 24900
         { 0.627754f, 0.753072f, 1.0f }, // 25000
         { 0.627403f, 0.75283f, 1.0f }, // 25100
      };


      static_assert(sizeof(COLOR_TEMPERATURE_TABLE) / sizeof(COLOR_TEMPERATURE_TABLE[0]) == (COLOR_TABLE_LAST_KELVIN - COLOR_TABLE_FIRST_KELVIN) / 100 + 1);


      void color_temperature_factors(unsigned int uKelvin, float fa[3])
      {

         const auto i = (uKelvin - COLOR_TABLE_FIRST_KELVIN) / 100;

         if (uKelvin >= COLOR_TABLE_LAST_KELVIN)
         {

            std::copy_n(COLOR_TEMPERATURE_TABLE[i], 3, fa);

            return;

         }

         const float fOffset = (float) (uKelvin % 100) / 100.0f;

         for (int iColor = 0; iColor < 3; iColor++)
         {

            fa[iColor] = (1.0f - fOffset) * COLOR_TEMPERATURE_TABLE[i][iColor] + fOffset * COLOR_TEMPERATURE_TABLE[i + 1][iColor];

         }

      }


      constexpr monitor_control::enum_color COLOR_ORDER[] = { monitor_control::e_color_red, monitor_control::e_color_green, monitor_control::e_color_blue };


      // The physical monitor taken for one balance change or query, released on every way out.
      class physical_monitor_hold
      {
      public:


         monitor_control * m_pcontrol;
         void * m_hphysicalmonitor = nullptr;
         bool m_bTaken = false;


         physical_monitor_hold(monitor_control * pcontrol, void * hmonitor) :
            m_pcontrol(pcontrol)
         {

            unsigned int uCount = 0;

            if (!m_pcontrol->physical_monitor_count(hmonitor, uCount) || uCount == 0)
            {

               return;

            }

            m_bTaken = m_pcontrol->take_physical_monitor(hmonitor, m_hphysicalmonitor);

         }


         ~physical_monitor_hold()
         {

            if (m_bTaken)
            {

               m_pcontrol->release_physical_monitor(m_hphysicalmonitor);

            }

         }


      };


      // Where a value that read well is off its target: settle, set it again, settle.
      template < typename GET, typename SET >
      void recheck_value(monitor_control * pcontrol, GET get, SET set, unsigned int uTarget)
      {

         monitor_control::range range;

         if (!get(range) || range.m_uCurrent == uTarget)
         {

            return;

         }

         pcontrol->wait_milliseconds(MONITOR_SETTLE_MILLISECONDS);

         set(uTarget);

         pcontrol->wait_milliseconds(MONITOR_SETTLE_MILLISECONDS);

      }


   } // namespace


   bool monitor::set_color_temperature(unsigned int uKelvin, double dBrightness, double dGamma)
   {

      // No limit holds a value that is no number: its gains would come out as zero, a dark screen.
      if (std::isnan(dBrightness) || std::isnan(dGamma))
      {

         return false;

      }

      if (dBrightness <= 0.0)
      {

         dBrightness = 0.1;

      }

      dBrightness = std::min(dBrightness, 1.0);

      dGamma = std::clamp(dGamma, 0.1, 10.0);

      uKelvin = std::clamp(uKelvin, COLOR_TABLE_FIRST_KELVIN, COLOR_TABLE_LAST_KELVIN);

      float faFactor[3];

      color_temperature_factors(uKelvin, faFactor);

      if (!m_pmonitorcontrol)
      {

         return false;

      }

      auto pcontrol = m_pmonitorcontrol.m_p;

      physical_monitor_hold hold(pcontrol, m_hmonitor);

      if (!hold.m_bTaken)
      {

         return false;

      }

      const auto h = hold.m_hphysicalmonitor;

      pcontrol->wait_milliseconds(MONITOR_SETTLE_MILLISECONDS);

      monitor_control::range rangeaGain[3];

      monitor_control::range rangeaDrive[3];

      for (int iColor = 0; iColor < 3; iColor++)
      {

         if (!pcontrol->get_gain(h, COLOR_ORDER[iColor], rangeaGain[iColor]))
         {

            if (iColor == 0)
            {

               pcontrol->output_last_error();

            }

            return false;

         }

      }

      for (int iColor = 0; iColor < 3; iColor++)
      {

         if (!pcontrol->get_drive(h, COLOR_ORDER[iColor], rangeaDrive[iColor]))
         {

            return false;

         }

      }

      bool bChanged = false;

      for (int iColor = 0; iColor < 3; iColor++)
      {

         if (rangeaDrive[iColor].m_uCurrent != rangeaDrive[iColor].m_uMaximum)
         {

            pcontrol->set_drive(h, COLOR_ORDER[iColor], rangeaDrive[iColor].m_uMaximum);

            bChanged = true;

         }

      }

      unsigned int uaGainTarget[3];

      for (int iColor = 0; iColor < 3; iColor++)
      {

         const auto & range = rangeaGain[iColor];

         const double dLevel = std::pow((double) faFactor[iColor] * dBrightness, 1.0 / dGamma);

         uaGainTarget[iColor] = (unsigned int) std::trunc(dLevel * ((double) range.m_uMaximum - (double) range.m_uMinimum) + (double) range.m_uMinimum);

         if (range.m_uCurrent != uaGainTarget[iColor])
         {

            pcontrol->set_gain(h, COLOR_ORDER[iColor], uaGainTarget[iColor]);

            bChanged = true;

         }

      }

      // Once only: a monitor that keeps drifting off its targets must not hold the caller forever.
      if (!bChanged)
      {

         for (int iColor = 0; iColor < 3; iColor++)
         {

            const auto ecolor = COLOR_ORDER[iColor];

            recheck_value(pcontrol, [&](auto & range) { return pcontrol->get_drive(h, ecolor, range); }, [&](unsigned int u) { pcontrol->set_drive(h, ecolor, u); }, rangeaDrive[iColor].m_uMaximum);

         }

         for (int iColor = 0; iColor < 3; iColor++)
         {

            const auto ecolor = COLOR_ORDER[iColor];

            recheck_value(pcontrol, [&](auto & range) { return pcontrol->get_gain(h, ecolor, range); }, [&](unsigned int u) { pcontrol->set_gain(h, ecolor, u); }, uaGainTarget[iColor]);

         }

      }

      pcontrol->wait_milliseconds(MONITOR_SETTLE_MILLISECONDS);

      // Every value was found at its target or set to it.
      return true;

   }


   int monitor::get_color_temperature()
   {

      if (!m_pmonitorcontrol)
      {

         return 0;

      }

      physical_monitor_hold hold(m_pmonitorcontrol.m_p, m_hmonitor);

      int iSetting = MC_COLOR_TEMPERATURE_UNKNOWN;

      if (!hold.m_bTaken || !m_pmonitorcontrol->get_color_temperature(hold.m_hphysicalmonitor, iSetting))
      {

         return 0;

      }

      switch (iSetting)
      {
      case MC_COLOR_TEMPERATURE_4000K: return 4000;
      case MC_COLOR_TEMPERATURE_5000K: return 5000;
      case MC_COLOR_TEMPERATURE_6500K: return 6500;
      case MC_COLOR_TEMPERATURE_7500K: return 7500;
      case MC_COLOR_TEMPERATURE_8200K: return 8200;
      case MC_COLOR_TEMPERATURE_9300K: return 9300;
      case MC_COLOR_TEMPERATURE_10000K: return 10000;
      case MC_COLOR_TEMPERATURE_11500K: return 11500;
      default: return 0;
      }

   }


} // namespace windowing_win32
