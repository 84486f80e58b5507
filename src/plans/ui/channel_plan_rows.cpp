// The channel rows of the editor's grid: cell access, which cells apply to a channel, and
// the row operations behind the window's buttons and clicks.
#include <QTableWidgetItem>

#include "base/conversions.h"
#include "base/latin1_text.h"
#include "plans/ui/channel_plan_window.h"
#include "plans/ui/plan_cell_rules.h"
#include "plans/ui/plan_grid.h"

namespace korvex {

// The grid's own row count is the channel count, and no separate count is kept, so resizing the
// grid is how channels are added or removed.
int TChannelPlan::ChannelCount() const {
    return LlibreNou->rowCount();
}

// Row and column count from 1 here and from 0 in the grid; a cell outside the grid or never set
// reads as empty text.
std::string TChannelPlan::CellText(int column, int row) const {
    const QTableWidgetItem* item = LlibreNou->item(row - 1, column - 1);
    return item ? item->text().toLatin1().toStdString() : std::string();
}

void TChannelPlan::SetCellText(int column, int row, const std::string& text) {
    // Writes to row 0 (the captions), past the last channel, or outside the name-to-attenuator
    // columns are dropped without notice.
    if (row < 1 || row > ChannelCount() || column < kNameColumn || column > kAttenuatorColumn) {
        return;
    }
    const QString shown = Latin1Text(text);
    if (QTableWidgetItem* item = LlibreNou->item(row - 1, column - 1)) {
        item->setText(shown);
    } else {
        LlibreNou->setItem(row - 1, column - 1, new QTableWidgetItem(shown));
    }
}

bool TChannelPlan::IsCellApplicable(int column, int row) const {
    if (row < 1 || row > ChannelCount()) {
        return false;
    }
    return IsFieldApplicable(column, CellText(kStatusColumn, row), CellText(kModeColumn, row),
                             CellText(kSystemColumn, row));
}

bool TChannelPlan::IsCellEditable(int column, int row) const {
    return IsTypedColumn(column) && IsCellApplicable(column, row);
}

void TChannelPlan::ToggleCell(int row, int column) {
    if (row < 1 || row > ChannelCount()) {
        return;
    }
    // Only the status and mode cells toggle; any other column changes nothing and leaves modified_
    // as it was.
    if (column == kStatusColumn) {
        SetCellText(column, row, CellText(column, row) == "ON" ? "OFF" : "ON");
        modified_ = true;
    } else if (column == kModeColumn) {
        SetCellText(column, row, CellText(column, row) == "DIGITAL" ? "ANALOG" : "DIGITAL");
        modified_ = true;
    }
}

void TChannelPlan::FillDefaultChannel(int row) {
    const ChannelRow channel = DefaultChannelRow();
    for (int column = kNameColumn; column <= kAttenuatorColumn; ++column) {
        SetCellText(column, row, channel.fields[column - 1]);
    }
}

void TChannelPlan::CopyChannelRow(int from, int to) {
    for (int column = kNameColumn; column <= kAttenuatorColumn; ++column) {
        SetCellText(column, to, CellText(column, from));
    }
}

// The grid grows first and rows move bottom-up, so none is overwritten before it is copied. With 3
// channels and position 2, row 3 goes to 4 and row 2 to 3, then row 2 takes the default channel.
// There is no range check here; InsertChannelClick does it.
void TChannelPlan::InsertChannelAt(int position) {
    const int count = ChannelCount();
    LlibreNou->setRowCount(count + 1);
    for (int row = count; row >= position; --row) {
        CopyChannelRow(row, row + 1);
    }
    FillDefaultChannel(position);
}

// Rows move top-down and the last row is cut off afterwards: with 4 channels and position 2, row 3
// goes to 2, row 4 to 3, then the grid shrinks to 3.
void TChannelPlan::DeleteChannelAt(int position) {
    const int count = ChannelCount();
    for (int row = position; row < count; ++row) {
        CopyChannelRow(row + 1, row);
    }
    LlibreNou->setRowCount(count - 1);
}

void TChannelPlan::UpdateLinkedFrequency(int column, int row) {
    const std::string bandwidth = CellText(kBandwidthColumn, row);
    const auto carrierFromCentre = [&] {
        SetCellText(kAnalogFrequencyColumn, row,
                    CarrierFrequencyText(CellText(kDigitalFrequencyColumn, row), bandwidth, true));
    };
    const auto centreFromCarrier = [&] {
        SetCellText(kDigitalFrequencyColumn, row,
                    CarrierFrequencyText(CellText(kAnalogFrequencyColumn, row), bandwidth, false));
    };
    // The frequency just typed is kept and the other is recomputed from it. A bandwidth change
    // keeps the digital frequency for a DIGITAL row and the analog one otherwise; other columns
    // change nothing.
    if (column == kAnalogFrequencyColumn) {
        centreFromCarrier();
    } else if (column == kDigitalFrequencyColumn) {
        carrierFromCentre();
    } else if (column == kBandwidthColumn) {
        if (CellText(kModeColumn, row) == "DIGITAL") {
            carrierFromCentre();
        } else {
            centreFromCarrier();
        }
    }
}

}  // namespace korvex
