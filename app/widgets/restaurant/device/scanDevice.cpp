/*
 * Constructs a parented QWidget that keeps its scanOnly flag unchanged.
 */
#include "widgets/restaurant/device/scanDevice.h"

ScanDevice::ScanDevice(bool scanOnly, QWidget *parent) : QWidget(parent), m_scanOnly(scanOnly)
{
}
