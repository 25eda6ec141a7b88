#pragma once


#include <vector>


namespace image
{


   // Base of the resampling filters: a weight for a distance in source pixels.
   class CGenericFilter
   {
   public:


      double m_dHalfWidth;


      explicit CGenericFilter(double dHalfWidth) : m_dHalfWidth(dHalfWidth) {}
      virtual ~CGenericFilter() = default;


      virtual double weight(double x) const = 0;


   };


   class CBlackmanFilter :
      public CGenericFilter
   {
   public:


      explicit CBlackmanFilter(double dHalfWidth = 0.5) : CGenericFilter(dHalfWidth) {}


      double weight(double x) const override;


   };


   // Weights of one destination index over source indexes left … right.
   class line_weight
   {
   public:

      int m_iLeft = 0;
      int m_iRight = -1;
      std::vector < double > m_daWeight;

   };


   // One direction's weights: the most source samples a destination index may use, and an
   // entry per destination index.
   class line_weights
   {
   public:

      int m_iWindow = 0;
      std::vector < ::image::line_weight > m_weighta;

   };


   // The separable two-pass resampler over the Blackman window: rows first, then columns.
   // Pixels are premultiplied; all four channels are resampled, so transparency is kept.
   class C2PassScale
   {
   public:


      using progress_function = int (*)(int iPercent, double dPercent);


      // The window's half-width in source samples; 0 or less gives 0.5.
      double m_dWidth = 1.0;
      // Asked per row and per column; an answer of 0 aborts.
      progress_function m_pfnProgress = nullptr;
      bool m_bAborted = false;


      virtual ~C2PassScale() = default;


      // Normalised weights for iOut destination indexes over iIn source samples.
      ::image::line_weights build_weights(int iOut, int iIn) const;


      // The destination pixels, or null when aborted (the destination is then unchanged).
      unsigned int * resample(unsigned int * pimage32Dst, unsigned int uChannelMap, int cxDst, int cyDst, int iScanDst, const unsigned int * pimage32Src, int cxSrc, int cySrc, int iScanSrc);


   };


} // namespace image
