#include <mixer/MixerPresenter.h>

#include <song/TabStorage.h>

#include <algorithm>

namespace quillon::mixer
{

MixerPresenter::MixerPresenter(MixerView& view, MixerHost& host) : m_view(view), m_host(host) {}

void MixerPresenter::ShowTabSettings(song::TTabStorage& tab, int& songKey)
{
    m_tab = &tab;
    m_songKey = &songKey;
    m_positions = MixerPositions{
        .volume = tab.volume,
        .channel = tab.channel + 1,
        .balance = tab.balance,
        .delay = tab.delay,
        .transpose = tab.transpose,
        .songKey = songKey,
    };
    Show();
}

void MixerPresenter::ValueChanged(MixerControl control, int position)
{
    if (m_tab == nullptr)
    {
        return;
    }
    const MixerControlInfo& info = ControlInfo(control);
    const int clamped = std::clamp(position, info.minimum, info.maximum);
    Store(control, clamped);
    // Clamping or the balance number beside the track bar may differ from what the control holds.
    Show();
}

void MixerPresenter::ControlEntered(MixerControl control)
{
    if (m_tab == nullptr)
    {
        return;
    }
    m_host.MarkModified();
}

void MixerPresenter::SpinTurned(MixerControl control)
{
    if (m_tab == nullptr)
    {
        return;
    }
    switch (control)
    {
    case MixerControl::SongKey:
        m_host.MarkModified();
        break;
    case MixerControl::Volume:
    case MixerControl::Channel:
    case MixerControl::Delay:
    case MixerControl::Transpose:
        m_host.ShowModifiedMark();
        break;
    case MixerControl::Balance:
        break; // a track bar has no spin buttons
    }
}

void MixerPresenter::LabelClicked(MixerControl control)
{
    if (m_tab == nullptr)
    {
        return;
    }
    switch (control)
    {
    case MixerControl::Volume:
        Store(control, kDefaultVolume);
        break;
    case MixerControl::Channel:
        Store(control, m_tab->defaultChannel + 1);
        break;
    case MixerControl::Balance:
        Store(control, kDefaultBalance);
        break;
    case MixerControl::Delay:
        Store(control, kDefaultDelay);
        break;
    case MixerControl::Transpose:
        Store(control, kDefaultTranspose);
        break;
    case MixerControl::SongKey:
        return;
    }
    Show();
}

void MixerPresenter::MouseOver()
{
    m_host.ClearHint();
}

void MixerPresenter::Store(MixerControl control, int position)
{
    switch (control)
    {
    case MixerControl::Volume:
        m_tab->volume = position;
        m_positions.volume = position;
        break;
    case MixerControl::Channel:
        m_tab->channel = position - 1;
        m_positions.channel = position;
        break;
    case MixerControl::Balance:
        m_tab->balance = position;
        m_positions.balance = position;
        break;
    case MixerControl::Delay:
        m_tab->delay = position;
        m_positions.delay = position;
        break;
    case MixerControl::Transpose:
        m_tab->transpose = position;
        m_positions.transpose = position;
        break;
    case MixerControl::SongKey:
        *m_songKey = position;
        m_positions.songKey = position;
        break;
    }
}

void MixerPresenter::Show()
{
    m_view.Update(m_positions);
}

} // namespace quillon::mixer
